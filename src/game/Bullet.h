#pragma once
// A projectile in flight. Only what the physics needs lives here so far: the bullets' own module
// moves it by its force, or through the physics world when its weapon is physical.
#include <cstdint>

#include "game/logic/Force.h"

struct cpBody;

namespace game {

struct Bullet {
  double x = 0, y = 0;  // pixels
  Force force;          // pixels a frame
  int32_t team = 0;
  cpBody* fzx = nullptr;  // a physical bullet's body
};

}  // namespace game
