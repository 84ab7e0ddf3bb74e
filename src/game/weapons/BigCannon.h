#pragma once
// The big cannon: a shell fired up out of sight, and a bomb that falls onto the player.
#include "game/Body.h"
#include "game/Bullet.h"

namespace game {

class BigCannon {
 public:
  BigCannon(double x, double y, double heading = -90, int team = 0);
};

}  // namespace game
