#pragma once
#include "game/Body.h"

namespace game {

// Turns the first enemy on screen into a goose.
// A player weapon: acts from the player whoever fired it; nothing without a player.
class Chikengun {
 public:
  Chikengun();
};

}  // namespace game
