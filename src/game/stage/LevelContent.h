#pragma once
// A shipped episode read as a level start reads it, up to the finished loads: its settings, the
// tiles it uses, the weapons, effects and the body catalogue of the bodies it needs, then every
// picture and movie. The loads are pumped on the installed engine's loop until the loader reports,
// so this is for tools, benchmarks and tests, not for play (which waits for its loads).
#include <memory>
#include <string>
#include <vector>

#include "world/Load.h"

namespace game {

// `heroes`: the level's team when the map presets none. With `wholeCatalogue` every body of the
// data tree is in the catalogue, not only the level's. Null when the loads did not finish.
std::unique_ptr<world::Load> LoadLevelContent(const std::string& season, int episode,
                                              const std::vector<std::string>& heroes = {"solder"},
                                              bool wholeCatalogue = false);

}  // namespace game
