#pragma once
// The smart turret's follow-up: an aimed sniper shot from where its bullet ended.
#include "game/Body.h"
#include "game/Bullet.h"

namespace game {

class XsvdShoot {
 public:
  explicit XsvdShoot(Bullet& bullet);
};

}  // namespace game
