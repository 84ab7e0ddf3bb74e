#pragma once
// The map questions bodies ask (what lies under and beside them) and blood decals.
#include "game/Body.h"

namespace game {

class LogicMap {
 public:
  // No collision-layer cell under the pixel, or one that is not solid.
  static bool EasyNullBit(double x, double y);
  // The cells under, left and right of the body, and whether it stands or hangs on a wall.
  static void GetBodyMapBits(Body& body);
  // A blood decal over the solid cell under the point, when nothing lies on top of it.
  static void Bloob(double x, double y);
};

}  // namespace game
