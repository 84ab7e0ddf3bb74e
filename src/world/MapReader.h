#pragma once
// Reads a map document into the cell store, the trigger list and the body placements.
// Map files are outside input. A missing attribute reads as 0 (or "" for a text) and a number
// attribute that is no number as 0, both reported; an element whose number lies out of range is
// reported and skipped. The rest of the map still loads.
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "world/Trigger.h"
#include "world/eB.h"

namespace world {

class MapReader {
 public:
  // The body placements of the map read last.
  static std::vector<eB> bodys;

  // Replaces the store, the triggers, the bounds and the body list by the document's.
  static void ReadMapData(const pugi::xml_document& doc);

  // The element walks the reader and the map check share. A problem is one line of text.
  using Problem = std::function<void(const std::string&)>;
  // `bit` is valid during the call only.
  using CellVisit = std::function<void(int layer, int x, int y, std::string_view bit)>;
  static void WalkCells(const pugi::xml_document& doc, const CellVisit& visit, const Problem& problem);
  // Triggers whose code is "" are left out.
  static std::vector<Trigger> ReadTriggers(const pugi::xml_document& doc, const Problem& problem);
  static std::vector<eB> ReadBodys(const pugi::xml_document& doc, const Problem& problem);

  static void Reset();
};

}  // namespace world
