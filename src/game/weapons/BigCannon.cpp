/*
 * Launches two shells in one call: one from the given point along the heading, the other from 500
 * above where the player stands at that moment.
 */
#include "game/weapons/BigCannon.h"

#include "game/logic/Logic.h"
#include "game/logic/LogicBullets.h"

namespace game {

BigCannon::BigCannon(double x, double y, double heading, int team) {
  LogicBullets::Shoot("airstrikefake", x, y, 1, heading, team, nullptr, true, 180, false, true);
  // Without a player the first shell still flies, alone.
  if (const BodyPtr player = Logic::PLAYER)
    LogicBullets::Shoot("airstrike", player->x, y - 500, 1, 90, team, nullptr, true, 180, true, false);
}

}  // namespace game
