#pragma once
// A fan of shots from where a bullet ended, spread over `range` degrees about its heading.
#include <string>

#include "game/Bullet.h"

namespace game {

class TechFireRound {
 public:
  TechFireRound(Bullet& bullet, const std::string& weapon, double firstOffset, double range, int count);
};

}  // namespace game
