#pragma once
// Civilians, the goose and friendly bodies without a special model: they wander and turn at walls.
#include "game/Body.h"

namespace game {
class Civilians {
 public:
  static void Do(Body& body);
};
}  // namespace game
