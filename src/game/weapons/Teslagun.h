#pragma once
#include "game/Body.h"

namespace game {

// Electric arcs that hurt, stun and lift everything close to the player but bosses.
// A player weapon: acts from the player whoever fired it; nothing without a player.
class Teslagun {
 public:
  Teslagun();
};

}  // namespace game
