/*
 * Collects up to four nearby points, the player first, then hands them to the shared arc drawing;
 * no body is changed.
 */
#include "game/weapons/FakeTeslagun.h"

#include <cmath>

#include "game/fx/AsFx.h"
#include "game/hooks/OnBodyFunctions.h"
#include "game/logic/Logic.h"
#include "game/weapons/Arcs.h"
#include "game/weapons/Targets.h"

namespace game {

FakeTeslagun::FakeTeslagun(Body& body) {
  constexpr size_t kMost = 4;
  const Point fp = FirePoint(body);
  std::vector<Point> targets;
  // Measured from the body's own position, not its fire point; exactly 96 away is already too far.
  auto near = [&](const Body& b) { return std::hypot(b.x - body.x, b.y - body.y) < 96; };
  if (const BodyPtr& player = Logic::PLAYER; player && near(*player))
    targets.push_back({player->x, player->y});
  for (const BodyPtr& other : Logic::BODYS) {
    // The player uses up one of the four places, so with the player near at most three others are
    // added.
    if (targets.size() >= kMost) break;
    if (other.get() == &body || !InLiveZone(other->x, other->y) || !near(*other)) continue;
    targets.push_back({other->x, other->y});
  }
  DrawArcs(fp, targets);
  AsFx::AddSpriteFx("electro", fp.x, fp.y);
}

}  // namespace game
