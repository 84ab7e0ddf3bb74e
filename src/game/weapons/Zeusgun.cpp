/*
 * Picks a single target through the shared nearest-body search and kills it outright, whatever its
 * health.
 */
#include "game/weapons/Zeusgun.h"

#include "game/fx/AsFx.h"
#include "game/fx/LaserFx.h"
#include "game/hooks/OnBodyFunctions.h"
#include "game/logic/Logic.h"
#include "game/weapons/Targets.h"

namespace game {

Zeusgun::Zeusgun() {
  const BodyPtr player = Logic::PLAYER;
  if (!player) return;
  const Point fp = FirePoint(*player);
  // Distance is measured from the player's position, although the ray is drawn from the fire
  // point.
  const BodyPtr target =
      NearestBody({player->x, player->y}, [&](const Body& b) { return PlayerWeaponTarget(b, *player); });
  if (target) {
    LaserFx::FxRay(fp, {target->x, target->y}, "zeusredlaser", "zeusredpoint");
    target->health = 0;
  }
  // Drawn with or without a target, so a shot that finds nobody still shows at the gun.
  AsFx::AddSpriteFx("zeusredpoint", fp.x, fp.y);
}

}  // namespace game
