/*
 * Keeps a body running on rails by probing ahead and below on each run, turning at full speed
 * where they end; target_point marks that it has started.
 */
#include "game/ai/bosses/RailBoss1000.h"

#include <cmath>

#include "game/ai/bosses/BossKit.h"
#include "game/logic/Logic.h"

namespace game {

RailBoss1000::RailBoss1000(Body& b) {
  if (!b.target_point) {
    SetVelocity(b, b.speed * b.frame_scale, 0);
    b.target_point = Point{b.x, b.y};
  }
  // Width 40 and speed 60 probe 20 + 30 = 50 pixels from the centre, so the turn comes before the
  // edge leaves the rails.
  const double probeX = b.x + b.frame_scale * (b.width / 2 + b.speed / 2);
  if (!CellNamed(probeX, b.y + b.frame_hight + 2, "rails")) {
    b.frame_scale *= -1;
    SetVelocity(b, b.speed * b.frame_scale, 0);
  }
  const BodyPtr& p = Logic::PLAYER;
  b.fireButtonDown = p && std::fabs(p->y - b.y) < b.frame_hight &&
                     ((b.frame_scale > 0 && p->x > b.x) || (b.frame_scale < 0 && p->x < b.x));
}

}  // namespace game
