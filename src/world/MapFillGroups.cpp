/*
 * Looks a group name up in a fixed table and copies its bodies and chance into the new object.
 */
#include "world/MapFillGroups.h"

#include <map>

namespace world {

MapFillGroups::MapFillGroups(const std::string& name) {
  struct Group {
    std::vector<std::string> bodies;
    double chance;
  };
  // Built on the first call and shared by all later ones.
  static const std::map<std::string, Group> groups{
      {"russianzombies", {{"fido", "shaun", "vanjaz", "nudezombie"}, 0.25}},
      {"coalspiders", {{"coalspider"}, 0.3}},
      {"skishmish", {{"fido", "shaun", "vanjaz", "nudezombie", "jungleter", "mariozi"}, 0.25}},
      {"mafia", {{"mariozi"}, 0.15}},
      {"civilian", {{"civ1", "civ2", "civ3", "civ4"}, 0.2}},
      {"ggcon",
       {{"civ1", "civ2", "civ3", "civ4", "pixshtein", "hugo", "nikola", "comendante", "wargod", "glam",
         "oldhero", "nerd", "communist"},
        0.2}},
      {"spacex", {{"spaceterror"}, 0.2}},
      {"jungle", {{"jungleter"}, 0.1}},
      {"pigzi", {{"pigzi"}, 0.3}},
  };
  // The match is exact, including case.
  auto it = groups.find(name);
  if (it == groups.end()) return;
  // Copies, so a caller may change its own list without touching the shared table.
  fillArray = it->second.bodies;
  chance = it->second.chance;
}

}  // namespace world
