#pragma once
// A helicopter that follows the player sideways, hovers 12 pixels above where it started, fires
// when level with the player and kills whatever its rotor rectangle touches.
#include "game/Body.h"

namespace game {

class Boss4000heli {
 public:
  explicit Boss4000heli(Body& body);
};

}  // namespace game
