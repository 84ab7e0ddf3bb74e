/*
 * Weakens the body and resets its physics state on every call, so the effect lasts as long as it
 * is called.
 */
#include "game/hooks/VornDeath.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "game/fx/AsFx.h"
#include "game/fzx/Fzx.h"
#include "shell/Rnd.h"

namespace game {

VornDeath::VornDeath(Body& body) {
  // Truncation brings small values down to zero: 10 becomes 9, and 1 becomes 0.
  body.health = static_cast<int32_t>(std::trunc(0.9 * body.health));
  const bool spark = shell::Rnd() < 0.4;
  body.fzx_ar = true;
  body.fireButtonDown = false;
  cpBody* pb = body.fzx;
  // A body without physics still loses health and stops firing.
  if (!pb) return;
  if (spark) {
    AsFx::Place place;
    place.at = {body.x, body.y};
    place.rect = Fzx::Bounds(pb);
    place.count = 1;
    AsFx::Play("#RSPARK_colorwhite", place);
  }
  if (FzxLink* link = Fzx::Link(pb)) link->rotates = true;
  if (cpBodyGetType(pb) == CP_BODY_TYPE_DYNAMIC) {
    cpBodySetMass(pb, 100);
    // An infinite moment keeps a body from turning, so a finite one is set for the tumble.
    if (!std::isfinite(cpBodyGetMoment(pb)))
      cpBodySetMoment(pb, cpMomentForBox(100, std::max(body.width, 1.0), std::max(body.height, 1.0)));
  }
  // Negative y is up; setting the velocity anew keeps gravity from building up between calls.
  Fzx::SetVelocity(pb, 0, -980.0 / 30);
}

}  // namespace game
