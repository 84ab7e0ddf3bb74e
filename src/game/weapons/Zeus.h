#pragma once
#include "game/Body.h"

namespace game {

// Lightning: the first five enemies on screen die, and the cells around the player break.
// A player weapon: acts from the player whoever fired it; nothing without a player.
class Zeus {
 public:
  Zeus();
};

}  // namespace game
