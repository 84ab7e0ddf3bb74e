#pragma once
// The named fill groups: the bodies the game scatters over a map and the chance per cell.
#include <string>
#include <vector>

namespace world {

struct MapFillGroups {
  // Any name that is not a group gives no bodies and chance 0.
  explicit MapFillGroups(const std::string& name);
  std::vector<std::string> fillArray;
  double chance = 0;
};

}  // namespace world
