#pragma once
// Firing weapons and the bullet pass of the frame: guns make bullets, melee strikes hit the square
// in front of the striker, special weapons go to their own module. Bullets move by their force
// (physical ones through the physics world), hit the first solid cell or body under their point,
// and on their end run the weapon's follow-up: a ricochet, an explosion, a chained weapon or a
// special weapon.
#include <string>

#include "game/Body.h"
#include "game/Bullet.h"
#include "game/Weapon.h"
#include "world/MapBit.h"

namespace game {

class LogicBullets {
 public:
  // Fires the named weapon once from (x, y), cut to whole pixels. `wayside` is the facing,
  // `wayrotation` an extra turn in degrees; `lifetime` 0 takes the weapon's.
  static void Shoot(const std::string& wname, double x, double y, int wayside, double wayrotation, int team,
                    const BodyPtr& shooter = nullptr, bool stricktangle = false, int lifetime = 0,
                    bool live = false, bool fxs = true);
  // One bullet along `heading` degrees with facing 1, no spread, speed change, turn or muzzle
  // effect; a life of 0 or less lives 120 frames. Aims only for a "guntarget" weapon. Returns the
  // bullet, or none for an unknown weapon.
  static BulletPtr CustomShoot(const std::string& wname, double heading, double x, double y, int life = 30,
                               int team = 0, bool live = false);
  // Every bullet in the list at the start once, in list order; bullets added during it start
  // next frame.
  static void BulletsFrame();
  static void BulletHitBody(Bullet& bullet, const BodyPtr& body);
  static void BulletHitMapBit(Bullet& bullet, const world::MapBitPtr& cell);

  static void BulletMove(Bullet& bullet);
  // True when the bullet hit something and left the list.
  static bool BulletHitTest(const BulletPtr& bullet);
  // The first solid cell or game body under the point, in the physics world's order: what
  // decides a bullet's hit. False when there is neither.
  static bool FirstUnder(double x, double y, world::MapBitPtr& cell, BodyPtr& body);
  // The nearest body of another team inside the live zone, fixed as the bullet's target.
  static void GetTarget(Bullet& bullet);
  // Once per bullet: its clip and physics body go, then its follow-up runs, then it leaves the list.
  static void RemoveBullet(const BulletPtr& bullet);
  static void NextShoot(Bullet& bullet);

  // The catalogue record, or none with one trace line per unknown name a level.
  static WeaponPtr Find(const std::string& name);

  // Sets the level's bullet pass and explosion sparks hooks.
  static void Install();
  // Forgets the names noted as unknown; every level start.
  static void Reset();

 private:
  static inline bool inPass_ = false;
};

}  // namespace game
