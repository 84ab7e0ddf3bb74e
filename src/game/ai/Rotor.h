#pragma once
// A gun that turns on the spot: calm, it swings a while one way, then a while the other; once
// alerted it aims at the player and fires while a player exists. Its `speed` is its turning rate
// in radians a frame.
#include "game/Body.h"

namespace game {
class Rotor {
 public:
  static void Do(Body& body);
};
}  // namespace game
