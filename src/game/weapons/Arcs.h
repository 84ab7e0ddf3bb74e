#pragma once
// The electric arcs of the tesla weapons: from the last body struck back to the one before, and
// so on down to the fire point.
#include <vector>

#include "game/Point.h"

namespace game {

void DrawArcs(Point firePoint, const std::vector<Point>& struck);

}  // namespace game
