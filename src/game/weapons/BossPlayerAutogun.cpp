/*
 * Fires one shot from the body's fire point straight at the player's position of that moment, with
 * no lead for movement; without a player nothing is fired.
 */
#include "game/weapons/BossPlayerAutogun.h"

#include "game/hooks/OnBodyFunctions.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBullets.h"
#include "game/weapons/Targets.h"

namespace game {

BossPlayerAutogun::BossPlayerAutogun(Body& body) {
  const BodyPtr player = Logic::PLAYER;
  if (!player) return;
  const Point fp = FirePoint(body);
  LogicBullets::CustomShoot("minigun", HeadingDegrees(fp, {player->x, player->y}), fp.x, fp.y, 30, body.team);
}

}  // namespace game
