#pragma once
// One body placement of a map file.
#include <string>

namespace world {

struct eB {
  std::string name;  // body type
  double x = 0;      // pixels, whole numbers
  double y = 0;
};

}  // namespace world
