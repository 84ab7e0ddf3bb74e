#pragma once
// A train that runs to and fro on rail cells, firing at a player level with it and ahead.
#include "game/Body.h"

namespace game {

class RailBoss1000 {
 public:
  explicit RailBoss1000(Body& body);
};

}  // namespace game
