#pragma once
// A replicator: it remembers the body standing on it at the start and makes an alerted copy of it
// every `speed` frames where that body stood; with nothing on it, it stops for good.
#include "game/Body.h"

namespace game {

class Replicatore {
 public:
  explicit Replicatore(Body& body);
};

}  // namespace game
