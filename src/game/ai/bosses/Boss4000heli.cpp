/*
 * Runs one frame of a flying boss in its constructor: it empties the kill zone, then reads the
 * velocity, bends it towards the player and the hover height, and writes it back once at the end.
 * What must last between runs lives in the body, such as the hover height in pointT.
 */
#include "game/ai/bosses/Boss4000heli.h"

#include <cmath>
#include <memory>

#include "game/ai/bosses/BossKit.h"
#include "game/fzx/Fzx.h"
#include "game/logic/Logic.h"

namespace game {

Boss4000heli::Boss4000heli(Body& b) {
  if (const auto& kz = b.static_additional ? b.static_additional->killzone : std::nullopt) {
    for (const BodyPtr& other : Fzx::GameBodysInRect({b.x + kz->x, b.y + kz->y, kz->width, kz->height}))
      if (other.get() != &b) other->health = 0;
  }
  if (!b.additional) b.additional = std::make_shared<AdditionalBodyData>();
  if (!b.additional->pointT) b.additional->pointT = Point{0, b.y - 12};
  const double hoverY = b.additional->pointT->y;
  Point v = Velocity(b);

  if (const BodyPtr& p = Logic::PLAYER) {
    if (p->x < b.x - b.width && v.x > -b.speed)
      v.x -= 0.1 * b.speed;
    else if (p->x > b.x + b.width && v.x < b.speed)
      v.x += 0.1 * b.speed;
    else
      v.x *= 0.95;
    b.fireButtonDown = std::fabs(b.y + b.firePointY - p->y) < 24;
    b.frame_scale = p->x < b.x ? -1 : 1;
  } else {
    b.fireButtonDown = false;  // nothing to aim at
  }

  const double g = Fzx::g.y;
  // Y grows downwards and gravity adds g / 60 a frame, so below the band g / 40 nets a climb of g
  // / 120, above it g / 80 nets a sink of g / 240, and inside it g / 60 cancels the pull.
  if (b.y > hoverY + 16)
    v.y -= g / 40;
  else if (b.y < hoverY - 16)
    v.y -= g / 80;
  else
    v.y -= g / 60;
  if (std::fabs(v.y) > b.speed) v.y /= 2;
  // Gravity does not act on a kinematic body: add the frame's share the law counts on.
  if (b.fzx && Fzx::IsKinematic(b.fzx)) v.y += g / 60;
  SetVelocity(b, v.x, v.y);
}

}  // namespace game
