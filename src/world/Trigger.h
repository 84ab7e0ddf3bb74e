#pragma once
// A trigger zone of a map: a rectangle of cells and its script.
#include <string>

#include "engine/Geometry.h"

namespace world {

struct Trigger {
  Trigger() = default;
  Trigger(int x, int y, int w, int h, std::string code) : zone{x, y, w, h}, code(std::move(code)) {}
  engine::IntRect zone;  // cells
  std::string code;      // lines separated by a carriage return
};

}  // namespace world
