#pragma once
// Hitters by `iq`: 2000 a traveller on a marker track that spins, 5000 a piston spike, any other
// a blade spinning in place. One frame's work in the constructor.
//
// The piston takes the first solid cell of up, right, down and left around it as its base, sits
// in it, then strokes out to where it was placed (home) and back, resting `jump_power` frames at
// each end; it hurts on touch only while it moves, and dies with its base cell. Without a wall it
// stays still and always hurts.
#include "game/Body.h"

namespace game {
class HitterDo {
 public:
  explicit HitterDo(const BodyPtr& body);

 private:
  static void Piston(Body& body);
};
}  // namespace game
