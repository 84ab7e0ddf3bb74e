#pragma once
// The physics shapes of a body type with its own outline: a box of the body's size that
// interacts with nothing but gives mass and extent, centred on the body, and the outline split
// into convex pieces. Outlines are drawn around the body's centre.
#include <vector>

#include "game/Body.h"
#include "game/fzx/FzxLink.h"

namespace game {

class CustomPolygon {
 public:
  static constexpr size_t kMaxPoints = 256;
  // The shape definitions for `body` of the (already checked) size w x h, before centring.
  static std::vector<ShapeDef> CP(const Body& body, double w, double h);
  // An outline split into convex pieces (each a list of corners); none for an outline of fewer
  // than three points, without area, or longer than kMaxPoints.
  static std::vector<std::vector<cpVect>> Pieces(const std::vector<Point>& outline);
};

}  // namespace game
