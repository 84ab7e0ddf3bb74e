#pragma once
// Points read from a body type's art, shared by every copy of that type.
#include <memory>
#include <optional>

#include "game/Point.h"

namespace game {

struct StaticAdditional {
  std::optional<Point> sp1;           // a boss's special point
  std::optional<Point> fx1;           // where the moving effect is placed
  std::optional<Rectangle> killzone;  // a boss's deadly area, relative to the centre
};

using StaticAdditionalPtr = std::shared_ptr<StaticAdditional>;

}  // namespace game
