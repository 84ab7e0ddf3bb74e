/*
 * Takes bodies in list order, not by distance, and shows a pointer 16 pixels from the centre
 * toward each one.
 */
#include "game/hooks/EnemyPing.h"

#include <cmath>
#include <numbers>

#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"

namespace game {

EnemyPing::EnemyPing(Body& body, int count) {
  // A copy of the list, so the loop does not depend on the level's own list while the effect hook
  // runs.
  const std::vector<BodyPtr> bodies = Logic::BODYS;
  for (const BodyPtr& other : bodies) {
    if (count <= 0) break;
    if (other.get() == &body || other->team <= TEAM_NEUTRAL) continue;
    --count;
    const double a = std::atan2(other->y - body.y, other->x - body.x);
    GameHooks::Call(GameHooks::showFxTurned, "showFxTurned", std::string("waypoint"),
                    body.x + 16 * std::cos(a), body.y + 16 * std::sin(a), a * 180 / std::numbers::pi, 1);
  }
}

}  // namespace game
