#pragma once
// What the boss behaviours share: a boss moves itself through its physics velocity.
#include <string_view>

#include "game/Body.h"
#include "game/Point.h"

namespace game {

Point Velocity(const Body& body);
void SetVelocity(Body& body, double vx, double vy);
// The collision cell under the point holds a tile whose name contains `part`.
bool CellNamed(double x, double y, std::string_view part);

}  // namespace game
