/*
 * Replaces an ended bullet with several new shots of its team, all starting at its last position.
 */
#include "game/weapons/TechFireRound.h"

#include "game/logic/LogicBullets.h"

namespace game {

TechFireRound::TechFireRound(Bullet& bullet, const std::string& weapon, double firstOffset, double range,
                             int count) {
  if (count < 1) return;
  // With offset -30, range 60 and count 5 the step is 12, and the shots leave at +30, +18, +6, -6
  // and -18 from the heading.
  const double step = range / count, heading = bullet.force.DeegreAngle();
  for (int k = count; k >= 1; --k)
    LogicBullets::CustomShoot(weapon, heading + firstOffset + step * k, bullet.x, bullet.y, 30, bullet.team);
}

}  // namespace game
