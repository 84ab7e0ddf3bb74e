#pragma once
#include "game/Body.h"

namespace game {

// A red bolt that kills the nearest enemy on screen.
// A player weapon: acts from the player whoever fired it; nothing without a player.
class Zeusgun {
 public:
  Zeusgun();
};

}  // namespace game
