#pragma once
// A hostile chicken: it only wanders (no wall turn, fire left as it is).
#include "game/Body.h"

namespace game {
class Animals {
 public:
  static void Do(Body& body);
};
}  // namespace game
