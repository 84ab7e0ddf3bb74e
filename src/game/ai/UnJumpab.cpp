/*
 * Switches an armed walker between calm and chasing by its active flag. Calm frames run Sighting
 * and then Wander, alerted ones run Chase, and Walking follows only if a side is held afterwards.
 * freez_time serves both modes: as the wander countdown when calm and as the patience left when
 * chasing.
 */
#include "game/ai/UnJumpab.h"

#include <cmath>

#include "game/Weapon.h"
#include "game/ai/AiTools.h"
#include "game/logic/Logic.h"

namespace game {
namespace {

double Range(const Body& b) {
  return b.weapon ? b.weapon->fire_range : 0;
}

void Hold(Body& b, int side) {
  b.move_left = side < 0;
  b.move_rigth = side > 0;
}

}  // namespace

void UnJumpab::Do(Body& b) {
  const BodyPtr& p = Logic::PLAYER;
  if (b.active && b.team > TEAM_NEUTRAL && p) {
    Chase(b, *p);
  } else {
    Sighting(b, p.get());
    // After a sighting freez_time is 300, so Wander merely counts down and the walker stands still
    // until Chase takes over.
    ai::Wander(b, true, false);
  }
  if (b.move_left || b.move_rigth) Walking(b, p.get());
}

void UnJumpab::KeepingDistance(Body& b) {
  const double r = Range(b);
  // A weapon range of 200 and an iq of 50 give 100 + 50 = 150; an iq of 100 gives the full range.
  b.fire_range = r * 0.5 + r * (b.iq / 100.0) * 0.5;
}

void UnJumpab::Sighting(Body& b, const Body* p) {
  const double dx = p ? p->x - b.x : 0, dy = p ? p->y - b.y : 0;
  // The product is positive only when the player is on the side the body faces.
  if (p && dx * b.frame_scale > 0 && std::fabs(dx) < Range(b) && std::fabs(dy) < 32) {
    b.active = b.live = true;
    b.move_left = b.move_rigth = false;
    b.freez_time = 300;
    KeepingDistance(b);
  } else {
    b.active = false;
  }
}

void UnJumpab::Chase(Body& b, const Body& p) {
  b.jumpButtonDown = false;
  // Zero is taken as not yet worked out, for a body that became active without a sighting.
  if (b.fire_range == 0) KeepingDistance(b);
  const double dx = p.x - b.x, dy = p.y - b.y;
  const int toward = ai::SignOr(dx, b.frame_scale);
  if (std::fabs(dx) > b.fire_range)
    Hold(b, toward);
  else
    Hold(b, 0);
  b.frame_scale = toward;
  if (std::fabs(dx) < Range(b) && std::fabs(dy) < 32) {
    b.fireButtonDown = true;
    b.freez_time = 300;
    return;
  }
  b.fireButtonDown = false;
  // Patience runs out only off the live zone or at another height. A player merely out of range on
  // the same level is followed without limit.
  if (!ai::InLiveZone(b.x, b.y) || std::fabs(dy) > 30) {
    b.freez_time -= 1;
    if (b.freez_time < 0) b.active = b.live = false;
  }
}

void UnJumpab::Walking(Body& b, const Body* p) {
  // No solid cell 15 px below the centre means a gap, so it jumps. This also clears the previous
  // frame's jump.
  b.jumpButtonDown = !ai::Solid(b.x, b.y + 15);
  const bool wall = b.move_left ? ai::SolidCell(b.mb_left) : b.move_rigth && ai::SolidCell(b.mb_right);
  if (wall) {
    if (!b.active)
      Hold(b, b.move_left ? 1 : -1);  // turns back
    else if (b.jump_power > 0 && !ai::Solid(b.x, b.y - 15))
      b.jumpButtonDown = true;
    else
      b.fireButtonDown = true;  // shoots at the wall
  }
  if (b.active && b.land_ladder && p && std::fabs(p->y - b.y) > 16) {
    if (p->y > b.y) {
      b.move_down = true;
      b.move_up = false;
    } else {
      b.jumpButtonDown = true;
    }
  } else {
    b.move_up = b.move_down = false;
  }
}

}  // namespace game
