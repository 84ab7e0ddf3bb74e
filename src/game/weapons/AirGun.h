#pragma once
// A burst of one minigun shot between two laser shots.
#include "game/Body.h"
#include "game/Bullet.h"

namespace game {

class AirGun {
 public:
  AirGun(double x, double y, int facing, int team);
};

}  // namespace game
