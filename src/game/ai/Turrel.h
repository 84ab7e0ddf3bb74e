#pragma once
// A hostile turret: fires while the player is within 32 px vertically, facing it. Distance
// sideways plays no part (bodies outside the live zone are not stepped).
#include "game/Body.h"

namespace game {
class Turrel {
 public:
  static void Do(Body& body);
};
}  // namespace game
