/*
 * Fires three shots from one constructor call, the lasers one unit above and below the minigun's
 * line; the object holds no state, so callers build it and drop it.
 */
#include "game/weapons/AirGun.h"

#include "game/logic/LogicBullets.h"

namespace game {

AirGun::AirGun(double x, double y, int facing, int team) {
  LogicBullets::Shoot("minigun", x, y, facing, 0, team, nullptr, false, 0, false, false);
  LogicBullets::Shoot("doomlaser", x, y + 1, facing, 0, team, nullptr, false, 30, false, false);
  LogicBullets::Shoot("doomlaser", x, y - 1, facing, 0, team, nullptr, false, 30, false, false);
}

}  // namespace game
