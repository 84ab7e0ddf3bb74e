#pragma once
// The map check of the author's tool: what in a map file the game would skip or lose.
#include <string>
#include <vector>

#include "world/Bits.h"

namespace world {

// One line per problem (settings, cells, unknown tiles, triggers, bodies); none for a clean map. `tiles` is
// the registry the map is checked against (every tile group of the data tree).
std::vector<std::string> CheckMapText(const std::string& text, const Bits::Registry& tiles);

}  // namespace world
