#pragma once
// A floating mine: holds the directions toward the player (released against a wall on that side)
// and bursts when it reaches it. No mover moves it; other rules may read its pad.
#include "game/Body.h"

namespace game {
class FlyMine {
 public:
  static void Do(Body& body);
};
}  // namespace game
