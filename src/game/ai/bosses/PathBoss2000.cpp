/*
 * Patrols by probing the cell under the leading edge on each run; a filled target_point only marks
 * that the starting push was given.
 */
#include "game/ai/bosses/PathBoss2000.h"

#include <cmath>

#include "game/ai/bosses/BossKit.h"

namespace game {

PathBoss2000::PathBoss2000(Body& b) {
  b.fireButtonDown = true;
  if (!b.target_point) {
    SetVelocity(b, b.speed * b.frame_scale, 0);
    b.target_point = Point{b.x, b.y};
  }
  if (!CellNamed(b.x + b.frame_scale * b.width / 2, b.y, "&rail")) {
    b.frame_scale *= -1;
    SetVelocity(b, 0, 0);
    return;
  }
  const Point v = Velocity(b);
  // After a turn frame_scale already points the other way, so the same step brakes or speeds up.
  if (std::fabs(v.x) < b.speed) SetVelocity(b, v.x + b.frame_scale, 0);
}

}  // namespace game
