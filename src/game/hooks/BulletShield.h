#pragma once
// Turns away the enemy bullets that come close: one frame's work. Only every `every`-th bullet of
// the list is looked at in a frame, so a shield lets some through.
#include "game/Body.h"

namespace game {

class BulletShield {
 public:
  BulletShield(Body& body, double radius = 32, int every = 2);
};

}  // namespace game
