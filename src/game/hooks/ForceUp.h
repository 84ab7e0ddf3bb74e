#pragma once
// A burning barrel's fuse and thrust: it counts 59 burning frames without losing health, then
// pushes itself up on every frame it still burns; the powered kind breaks the cell above it.
#include "game/Body.h"

namespace game {

class ForceUp {
 public:
  explicit ForceUp(Body& body, bool power = false);
};

}  // namespace game
