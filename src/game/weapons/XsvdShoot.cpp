/*
 * Turns the end of one bullet into a new shot at the nearest body of any other team in the live
 * zone, bosses and neutrals included; with no such body nothing is fired.
 */
#include "game/weapons/XsvdShoot.h"

#include "game/logic/LogicBullets.h"
#include "game/weapons/Targets.h"

namespace game {

XsvdShoot::XsvdShoot(Bullet& bullet) {
  const BodyPtr target = NearestBody(
      {bullet.x, bullet.y}, [&](const Body& b) { return b.team != bullet.team && InLiveZone(b.x, b.y); });
  if (!target) return;
  LogicBullets::CustomShoot("svd", HeadingDegrees({bullet.x, bullet.y}, {target->x, target->y}), bullet.x,
                            bullet.y, 60, bullet.team);
}

}  // namespace game
