#pragma once
// A wall facing left that throws back a player who comes too close: pushed away, half its health
// and 50 more gone, and a beam from the wall's special point.
#include "game/Body.h"

namespace game {

class Boss3000wall {
 public:
  explicit Boss3000wall(Body& body);
};

}  // namespace game
