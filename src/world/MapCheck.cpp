/*
 * Parses a map's text and runs it through the same MapReader walks that loading uses, with a
 * callback that collects their reports as lines instead of tracing them. Checks of its own cover
 * the root element, setting names, repeated cells, unknown tiles and triggers without a script.
 * Nothing is placed in the Map store here.
 */
#include "world/MapCheck.h"

#include <map>
#include <set>
#include <tuple>

#include "world/MapReader.h"
#include "world/MapSettings.h"

namespace world {

std::vector<std::string> CheckMapText(const std::string& text, const Bits::Registry& tiles) {
  std::vector<std::string> problems;
  pugi::xml_document doc;
  pugi::xml_parse_result r =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) {
    problems.push_back(std::string("not a readable XML file: ") + r.description() + " at byte " +
                       std::to_string(r.offset));
    // Only a failed parse ends the check early; a wrong root element is noted and the rest still
    // runs.
    return problems;
  }
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "map")
    problems.push_back(std::string("the root element is <") + root.name() + ">, not <map>");

  static const std::set<std::string> kSettings{"landingX", "landingY",  "gravity",
                                               "back",     "groupfill", "preheroes"};
  for (pugi::xml_node info : root.child("infos").children()) {
    if (info.type() != pugi::node_element) continue;
    std::string name = info.attribute("name").value();
    if (!kSettings.count(name))
      problems.push_back("[MAP BAD ELEMENT <" + std::string(info.name()) + "> at byte " +
                         std::to_string(info.offset_debug()) + ": unknown setting \"" + name + "\"]");
  }

  const MapReader::Problem report = [&](const std::string& line) { problems.push_back(line); };
  MapSettings::CheckMapSettings(doc, report);
  struct Unknown {
    int count = 0;
    int layer = 0, x = 0, y = 0;
  };
  // Gathered per tile name, so a missing tile used in thousands of cells gives one line, and the
  // sorted map puts those lines in name order.
  std::map<std::string, Unknown> unknown;
  std::set<std::tuple<int, int, int>> seen;
  MapReader::WalkCells(
      doc,
      [&](int layer, int x, int y, std::string_view view) {
        const std::string bit(view);
        // A position given three times gives two lines, one for each repeat.
        if (!seen.insert({layer, x, y}).second)
          problems.push_back("cell " + std::to_string(x) + "," + std::to_string(y) + " of layer " +
                             std::to_string(layer) + " is given more than once; the last one wins");
        if (bit.empty() || tiles.count(bit)) return;  // a cell without a tile is reported already
        Unknown& u = unknown[bit];
        // The first cell sets the count to 1 and stores its position; later ones only raise the
        // count. Cells at 4,7 and then 5,7 give "2 cell(s), the first at 4,7".
        if (u.count++ == 0) u = {1, layer, x, y};
      },
      report);
  for (const auto& [name, u] : unknown)
    problems.push_back("unknown tile " + name + ": " + std::to_string(u.count) + " cell(s), the first at " +
                       std::to_string(u.x) + "," + std::to_string(u.y) + " of layer " +
                       std::to_string(u.layer));

  MapReader::ReadTriggers(doc, report);
  // ReadTriggers passes over a trigger with an empty code without a report, so those are found
  // here.
  for (pugi::xml_node t : root.child("triggers").children())
    if (t.type() == pugi::node_element && !*t.attribute("code").value())
      problems.push_back("a trigger at byte " + std::to_string(t.offset_debug()) +
                         " has no script and is ignored");
  // Called for its reports alone; the bodies it returns are dropped.
  MapReader::ReadBodys(doc, report);
  return problems;
}

}  // namespace world
