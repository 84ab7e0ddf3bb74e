#pragma once
// The new custom hero that the hero roster creates: starting items, no boosts.
#include <cstdint>
#include <string>

#include "game/Body.h"

namespace game {

class MyBodyCreator {
 public:
  MyBodyCreator(const std::string& name, uint32_t colour);
  BodyPtr b;
};

}  // namespace game
