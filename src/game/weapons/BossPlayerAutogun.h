#pragma once
// A boss's gun that aims every shot at the player.
#include "game/Body.h"
#include "game/Bullet.h"

namespace game {

class BossPlayerAutogun {
 public:
  explicit BossPlayerAutogun(Body& body);
};

}  // namespace game
