// blast-author mapcheck <map.xml> [--data DIR]: reads a map and reports what the game would
// skip: unknown tiles and malformed elements, trigger scripts that give no trigger or hold
// words the game does not know, and tile functions with unknown words. Each trigger is listed
// as the game parses it. DIR is a data tree (holding Data/Bits); the build's own data tree by
// default.
#include "world/MapCheck.h"

#include <cstdio>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "AuthorCommands.h"
#include "engine/Files.h"
#include "engine/Strings.h"
#include "game/logic/bitfunctions/BitFunctions.h"
#include "game/logic/xgers/XGersLogic.h"
#include "world/Bits.h"
#include "world/OXL_Bits.h"

namespace author {
namespace {

std::string Printable(const std::string& script) {
  std::string out;
  for (char c : script)
    out += c == '\r' ? std::string(" | ") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

// Lists every trigger as parsed and adds the problems of its script and of the tile functions of
// the collision layer's tiles (once a tile type).
void ScriptProblems(const std::string& text, const world::Bits::Registry& tiles,
                    std::vector<std::string>& problems) {
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return;
  const pugi::xml_node root = doc.child("map");
  std::vector<world::Trigger> triggers;
  for (pugi::xml_node t : root.child("triggers").children("trigger"))
    if (*t.attribute("code").value())
      triggers.emplace_back(engine::WrapToInt32(t.attribute("x").value()),
                            engine::WrapToInt32(t.attribute("y").value()),
                            engine::WrapToInt32(t.attribute("w").value()),
                            engine::WrapToInt32(t.attribute("h").value()), t.attribute("code").value());
  std::set<int32_t> called;
  std::vector<std::string> scripts;
  std::vector<game::Xger> parsed;
  for (world::Trigger t : triggers) {
    scripts.push_back(t.code);
    parsed.emplace_back(t);
    for (const game::XDoPtr& a : parsed.back().acts)
      if (a->act == "callid") called.insert(a->value);
  }
  for (size_t i = 0; i < parsed.size(); ++i) {
    const game::Xger& x = parsed[i];
    std::string acts;
    for (const game::XDoPtr& a : x.acts)
      acts += " " + a->act + "(" + std::to_string(a->value) + (a->line.empty() ? "" : ", " + a->line) + ")";
    std::printf("trigger %d,%d %dx%d: target %s, id %d, count %d, timer %d;%s\n", triggers[i].zone.x,
                triggers[i].zone.y, triggers[i].zone.width, triggers[i].zone.height,
                x.target.empty() ? "none" : x.target.c_str(), x.id, x.count, x.timer,
                acts.empty() ? " no action" : acts.c_str());
    for (const std::string& p : game::XGersLogic::Problems(scripts[i], called.contains(x.id)))
      problems.push_back("trigger " + std::to_string(triggers[i].zone.x) + "," +
                         std::to_string(triggers[i].zone.y) + " (" + Printable(scripts[i]) + "): " + p);
  }
  std::set<std::string> used;
  for (pugi::xml_node layer : root.child("bits").children("layer"))
    if (std::string(layer.attribute("id").value()) == "3")
      for (pugi::xml_node x : layer.children())
        for (pugi::xml_node y : x.children()) used.insert(y.attribute("bit").value());
  using Kind = game::BitFunctions::Kind;
  for (const std::string& name : used) {
    auto it = tiles.find(name);
    if (it == tiles.end()) continue;
    const world::Bit& b = *it->second;
    for (const auto& [kind, fn] : {std::pair{Kind::Load, &b.fn_load}, std::pair{Kind::Hit, &b.fn_hit},
                                   std::pair{Kind::Death, &b.fn_death}}) {
      const std::string p = game::BitFunctions::Problem(kind, *fn);
      if (!p.empty()) problems.push_back("tile " + name + ": unknown tile function " + Printable(p));
    }
  }
}

}  // namespace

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
  ScriptProblems(*text, tiles, problems);
  for (const std::string& p : problems) std::printf("%s: %s\n", map.c_str(), p.c_str());
  std::printf("%s: %zu problem(s), %zu tile types known\n", map.c_str(), problems.size(), tiles.size());
  return problems.empty() ? 0 : 1;
}

}  // namespace author
