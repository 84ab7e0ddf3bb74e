#pragma once
// The effects of weapons: the shot, every move of a bullet, its end, and a melee strike.
#include "game/Bullet.h"
#include "game/Weapon.h"

namespace game {

class FxBullets {
 public:
  // The weapon's shot effect at the bullet's start, turned to its heading; a "#" text here is
  // the name of a sprite effect too.
  static void BulletShoot(const Bullet& bullet, const Weapon& weapon);
  static void BulletFly(const Bullet& bullet, const Weapon& weapon);
  static void BulletHit(const Bullet& bullet, const Weapon& weapon);
  // The shot effect of a melee weapon at the strike point ("ops" for an empty one).
  static void MeleeStrike(const Weapon& weapon, double x, double y, int facing);
};

}  // namespace game
