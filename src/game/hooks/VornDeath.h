#pragma once
// What the beam leaves in a body it struck: every frame it loses a tenth of its health, tumbles and
// floats up, until it dies.
#include "game/Body.h"

namespace game {

class VornDeath {
 public:
  explicit VornDeath(Body& body);
};

}  // namespace game
