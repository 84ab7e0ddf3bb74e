/*
 * Links a list of points into one chain of rays and changes nothing but the effects drawn.
 */
#include "game/weapons/Arcs.h"

#include "game/fx/LaserFx.h"

namespace game {

void DrawArcs(Point firePoint, const std::vector<Point>& struck) {
  // With three points the rays run 2 to 1, 1 to 0, then 0 to the fire point; an empty list draws
  // nothing.
  for (size_t i = struck.size(); i-- > 0;)
    LaserFx::FxRay(struck[i], i > 0 ? struck[i - 1] : firePoint, "electroray", "electro", "electro");
}

}  // namespace game
