// blast-author mapcheck <map.xml> [--data DIR]: reads a map and reports what the game would
// skip: unknown tiles and malformed elements. DIR is a data tree (holding Data/Bits); the
// build's own data tree by default.
#include "world/MapCheck.h"

#include <cstdio>
#include <string>
#include <vector>

#include "AuthorCommands.h"
#include "engine/Files.h"
#include "world/Bits.h"
#include "world/OXL_Bits.h"

namespace author {

// Exit code 0: the map is clean; 1: it has problems or cannot be read; 2: a usage error.
int MapCheck(const std::vector<std::string>& args) {
  std::string map, data = engine::AppFolder();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data" && i + 1 < args.size())
      data = args[++i];
    else if (map.empty() && !args[i].starts_with("--"))
      map = args[i];
    else {
      std::fprintf(stderr, "mapcheck: unexpected argument %s\n", args[i].c_str());
      return 2;
    }
  }
  if (map.empty()) {
    std::fprintf(stderr, "usage: blast-author mapcheck <map.xml> [--data DIR]\n");
    return 2;
  }
  if (!data.empty() && data.back() != '/') data += '/';
  std::optional<std::string> text = engine::ReadFile(map);
  if (!text) {
    std::fprintf(stderr, "mapcheck: cannot read %s\n", map.c_str());
    return 1;
  }
  world::Bits::Registry tiles;
  world::XmlDocuments groups = world::ReadTileFiles(data + "Data/Bits/");
  if (groups.empty()) std::fprintf(stderr, "mapcheck: no tile files under %sData/Bits/\n", data.c_str());
  for (const auto& [group, file] : groups) world::Bits::ReadGroup(group, *file, tiles);

  std::vector<std::string> problems = world::CheckMapText(*text, tiles);
  for (const std::string& p : problems) std::printf("%s: %s\n", map.c_str(), p.c_str());
  std::printf("%s: %zu problem(s), %zu tile types known\n", map.c_str(), problems.size(), tiles.size());
  return problems.empty() ? 0 : 1;
}

}  // namespace author
