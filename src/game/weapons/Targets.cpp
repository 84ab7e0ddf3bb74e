/*
 * Pure queries over the shared body list and live rectangle; they change nothing, so weapons may
 * combine them freely.
 */
#include "game/weapons/Targets.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "game/logic/Logic.h"

namespace game {

bool InLiveZone(double x, double y) {
  const Rectangle& r = Logic::live_rec;
  // The left and top edges count as inside, the right and bottom edges as outside.
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

bool PlayerWeaponTarget(const Body& body, const Body& player) {
  return !body.boss && body.team != player.team && body.team > TEAM_NEUTRAL && InLiveZone(body.x, body.y);
}

BodyPtr NearestBody(Point from, const std::function<bool(const Body&)>& pick) {
  int best = INT_MAX;
  BodyPtr found;
  for (const BodyPtr& body : Logic::BODYS) {
    if (!pick(*body)) continue;
    const double d = std::hypot(body->x - from.x, body->y - from.y);
    if (d < best) {
      // Cutting to a whole number favours the earlier body: after one at 50.7 the bar is 50, so
      // one at 50.3 loses and one at 49.9 wins. The cap keeps the cast within int.
      best = static_cast<int>(std::min(d, double(INT_MAX - 1)));
      found = body;
    }
  }
  return found;
}

double HeadingDegrees(Point from, Point to) {
  // The result lies between -180 and 180, with 90 toward growing y; two equal points give 0.
  return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
}

}  // namespace game
