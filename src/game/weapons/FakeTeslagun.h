#pragma once
// The harmless tesla turret: the arcs of the real weapon toward what is near, without any damage.
#include "game/Body.h"
#include "game/Bullet.h"

namespace game {

class FakeTeslagun {
 public:
  explicit FakeTeslagun(Body& body);
};

}  // namespace game
