#pragma once
// The choices the special weapons share: which bodies they may strike and the nearest of them.
#include <functional>

#include "game/Body.h"
#include "game/Point.h"

namespace game {

bool InLiveZone(double x, double y);
// An enemy of the player's that a player weapon may strike: no boss, not of the player's team, of
// a hostile team and inside the live zone.
bool PlayerWeaponTarget(const Body& body, const Body& player);
// The body nearest to `from` among those `pick` accepts, in list order; the best distance is kept
// as a whole number, so a later body wins only when it is nearer than that. None when none is.
BodyPtr NearestBody(Point from, const std::function<bool(const Body&)>& pick);
double HeadingDegrees(Point from, Point to);

}  // namespace game
