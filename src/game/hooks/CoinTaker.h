#pragma once
// A coin magnet: every pick-up of the level drifts toward the body.
#include "game/Body.h"

namespace game {

class CoinTaker {
 public:
  explicit CoinTaker(Body& body);
};

}  // namespace game
