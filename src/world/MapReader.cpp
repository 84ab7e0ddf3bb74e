#include "world/MapReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Trace.h"
#include "world/Bits.h"
#include "world/FieldReader.h"
#include "world/Map.h"

namespace world {

std::vector<eB> MapReader::bodys;

namespace {

void Report(const MapReader::Problem& problem, const pugi::xml_node& node, const std::string& why) {
  if (!problem) return;
  std::string where = std::string("<") + node.name() + ">";
  if (node.offset_debug() >= 0) where += " at byte " + std::to_string(node.offset_debug());
  problem("[MAP BAD ELEMENT " + where + ": " + why + "]");
}

// A name compared in place: the names are short, and measuring each one first cost more than
// the comparison.
bool Named(const char* n, std::string_view name) {
  size_t i = 0;
  while (i < name.size() && n[i] == name[i]) ++i;
  return i == name.size() && n[i] == '\0';
}

// The node's first attribute of that name (as node.attribute gives it, a little faster: a map has
// hundreds of thousands of cells, each with two attributes).
pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view name) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
    if (Named(a.name(), name)) return a;
  return {};
}

// The whole-number part of the attribute `a` (named `attr`) of `node`. A missing attribute, or one
// that is no number, reads as 0 (reported, so the map check shows it); false (with a report) when
// the number lies beyond `limit` either way, since no cell or body can stand there.
bool WholeOf(const pugi::xml_node& node, const pugi::xml_attribute& a, std::string_view attr, double limit,
             int& out, const MapReader::Problem& problem) {
  // The usual form, a few digits with an optional minus: read as it stands (the same value the
  // general reading gives).
  if (const char* t = a.value(); *t) {
    const char* d = t + (*t == '-');
    int n = 0, i = 0;
    while (i < 8 && d[i] >= '0' && d[i] <= '9') n = n * 10 + (d[i++] - '0');
    if (i > 0 && d[i] == '\0' && n <= limit) {
      out = *t == '-' ? -n : n;
      return true;
    }
  }
  double v = 0;
  out = 0;
  if (!a) {
    Report(problem, node, "no " + std::string(attr) + ", read as 0");
    return true;
  }
  if (!engine::ParseDecimal(a.value(), v)) {
    Report(problem, node, std::string(attr) + " \"" + a.value() + "\" is no number, read as 0");
    return true;
  }
  // A number beyond a double reads as infinite.
  if (!std::isfinite(v) || std::fabs(v) > limit) {
    Report(problem, node, std::string(attr) + " \"" + a.value() + "\" is out of range");
    return false;
  }
  out = static_cast<int>(std::trunc(v));
  return true;
}

// The same for the node's first attribute named `attr`.
bool Whole(const pugi::xml_node& node, std::string_view attr, double limit, int& out,
           const MapReader::Problem& problem) {
  return WholeOf(node, Attribute(node, attr), attr, limit, out, problem);
}

const double kCellLimit = Map::kMaxCoordinate;
const double kPixelLimit = Map::kMaxCoordinate * 16.0;

template <class Fn>
void ForElements(const pugi::xml_node& parent, Fn fn) {
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) fn(n);
}

// The cell walk, with the visit inlined for the reader.
template <class Visit>
void Cells(const pugi::xml_document& doc, Visit& visit, const MapReader::Problem& problem) {
  ForElements(doc.document_element().child("bits"), [&](const pugi::xml_node& layerNode) {
    int layer = 0;
    if (!Whole(layerNode, "id", kCellLimit, layer, problem)) return;
    ForElements(layerNode, [&](const pugi::xml_node& column) {
      int x = 0;
      if (!Whole(column, "cord", kCellLimit, x, problem)) return;
      ForElements(column, [&](const pugi::xml_node& cell) {
        // The first "cord" and the first "bit", found in one walk over the cell's attributes.
        pugi::xml_attribute cord, tile;
        bool hasCord = false, hasTile = false;
        for (pugi::xml_attribute a = cell.first_attribute(); a; a = a.next_attribute()) {
          const char* n = a.name();
          if (!hasCord && Named(n, "cord"))
            cord = a, hasCord = true;
          else if (!hasTile && Named(n, "bit"))
            tile = a, hasTile = true;
          if (hasCord && hasTile) break;
        }
        int y = 0;
        if (!WholeOf(cell, cord, "cord", kCellLimit, y, problem)) return;
        const char* bit = tile.value();
        // Still a cell of the layer: it widens the bounds, and "" is a tile no registry has.
        if (!*bit) Report(problem, cell, "no bit");
        visit(layer, x, y, bit);
      });
    });
  });
}

}  // namespace

void MapReader::WalkCells(const pugi::xml_document& doc, const CellVisit& visit, const Problem& problem) {
  auto named = [&](int layer, int x, int y, const char* bit) { visit(layer, x, y, bit); };
  Cells(doc, named, problem);
}

std::vector<Trigger> MapReader::ReadTriggers(const pugi::xml_document& doc, const Problem& problem) {
  std::vector<Trigger> out;
  ForElements(doc.document_element().child("triggers"), [&](const pugi::xml_node& t) {
    std::string code = t.attribute("code").value();
    if (code.empty()) return;
    int x = 0, y = 0, w = 0, h = 0;
    if (Whole(t, "x", kCellLimit, x, problem) && Whole(t, "y", kCellLimit, y, problem) &&
        Whole(t, "w", kCellLimit, w, problem) && Whole(t, "h", kCellLimit, h, problem))
      out.emplace_back(x, y, w, h, std::move(code));
  });
  return out;
}

std::vector<eB> MapReader::ReadBodys(const pugi::xml_document& doc, const Problem& problem) {
  std::vector<eB> out;
  ForElements(doc.document_element().child("bodys"), [&](const pugi::xml_node& b) {
    std::string name = b.attribute("name").value();
    // Kept: a body type no catalogue has comes out as the basic body.
    if (name.empty()) Report(problem, b, "no name");
    int x = 0, y = 0;
    if (Whole(b, "x", kPixelLimit, x, problem) && Whole(b, "y", kPixelLimit, y, problem))
      out.push_back({std::move(name), static_cast<double>(x), static_cast<double>(y)});
  });
  return out;
}

void MapReader::ReadMapData(const pugi::xml_document& doc) {
  Map::TRIGGERS.emplace();
  Map::Clean();
  Map::ResetBounds();
  const Problem trace = [](const std::string& line) { engine::Trace(line); };
  // Runs of cells of one tile are the rule in a map file, so the last tile found is kept.
  std::string lastName;
  BitPtr lastBit;
  // The same name as the last one, read without measuring the new one first (the library's
  // comparison takes many characters at a time).
  auto same = [&](const char* name) { return std::strcmp(name, lastName.c_str()) == 0; };
  // The bounds are kept here while the cells come and stored once.
  RealPoint low = Map::POINT_MIN, high = Map::POINT_MAX;
  auto visit = [&](int layer, int x, int y, const char* name) {
    if (layer == MapSettings::CHEK_LAYER) {
      low = {std::min(low.x, double(x)), std::min(low.y, double(y))};
      high = {std::max(high.x, double(x)), std::max(high.y, double(y))};
    }
    if (!lastBit || !same(name)) {
      lastName = name;
      lastBit = Bits::Get(lastName);
    }
    if (lastBit)
      Map::PlaceMapBit(x, y, layer, lastBit);
    else
      engine::Trace("[Bit DNE " + lastName + "]");
  };
  Cells(doc, visit, trace);
  Map::POINT_MIN = low;
  Map::POINT_MAX = high;
  Map::TRIGGERS = ReadTriggers(doc, trace);
  bodys = ReadBodys(doc, trace);
}

void MapReader::Reset() {
  bodys.clear();
}

}  // namespace world
