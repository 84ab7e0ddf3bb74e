/*
 * Kills one body and creates another where it stood, the victim being the first eligible one in
 * list order and not the nearest.
 */
#include "game/weapons/Chikengun.h"

#include "game/fx/LaserFx.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "game/weapons/Targets.h"

namespace game {

Chikengun::Chikengun() {
  const BodyPtr player = Logic::PLAYER;
  if (!player) return;
  // A copy, so the loop's reference stays valid whatever the calls below do to the shared list.
  const std::vector<BodyPtr> bodies = Logic::BODYS;
  for (const BodyPtr& body : bodies) {
    if (!PlayerWeaponTarget(*body, *player)) continue;
    body->health = 0;
    LaserFx::FxRay({player->x, player->y}, {body->x, body->y}, "deathray", "zeusredpoint", "zeusredpoint",
                   false);
    LogicBodys::CreateBody(Logic::BASICBODY, body->x, body->y);
    return;
  }
}

}  // namespace game
