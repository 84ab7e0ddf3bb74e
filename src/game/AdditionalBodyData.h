#pragma once
// Scratch fields of the behaviours; every copy of a body gets a fresh one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/Point.h"

namespace game {

struct AdditionalBodyData {
  bool delAfterSwitch = false;         // a fury form: a hero switch leaves nothing behind
  bool hitterready = true;             // a hitter kills what it touches only while set
  std::optional<Point> servpoint;      // resting point of a hitter
  std::optional<Point> pointT;         // target point of a behaviour
  std::optional<std::string> stringA;  // the body a boss spawns
  int32_t hInt1 = 0;                   // counter of a boss behaviour
};

using AdditionalBodyDataPtr = std::shared_ptr<AdditionalBodyData>;

}  // namespace game
