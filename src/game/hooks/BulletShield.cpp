/*
 * Walks the level's bullet list once and sends hostile bullets within the radius straight away
 * from the body, now on the body's team.
 */
#include "game/hooks/BulletShield.h"

#include <cmath>
#include <numbers>

#include "game/hooks/OnBodyFunctions.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"

namespace game {

BulletShield::BulletShield(Body& body, double radius, int every) {
  if (every < 1) every = 1;
  int counter = every;
  for (const BulletPtr& ptr : Logic::BULLETS) {
    Bullet& b = *ptr;
    // Counting starts at `every`, so 3 picks entries 0, 3 and 6; removed and friendly bullets use
    // up turns too.
    const bool eligible = counter % every == 0;
    ++counter;
    if (!eligible || b.removed || b.team == body.team) continue;
    const double dx = b.x - body.x, dy = b.y - body.y;
    if (!(std::hypot(dx, dy) < radius)) continue;
    b.force.angle = std::atan2(dy, dx);
    // A leftover turn rate would bend the new course.
    b.force.angle_adder = 0;
    b.team = body.team;
    b.falling = true;
    // Needs the new angle, so it follows the changes to the force.
    MatchPhysicsVelocity(b);
    if (b.mc) GameHooks::Call(GameHooks::placeBullet, "placeBullet", b);
    GameHooks::Call(GameHooks::showFxTurned, "showFxTurned", std::string("shieldreflect"), b.x, b.y,
                    b.force.angle * 180 / std::numbers::pi, 1);
  }
}

}  // namespace game
