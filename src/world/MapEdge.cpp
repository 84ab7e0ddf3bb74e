#include "world/MapEdge.h"

#include <map>

#include "world/Map.h"

namespace world {

const std::string& MapEdge::EDGES(const std::string& neighbourCode) {
  static const std::map<std::string, std::string> table{
      {"0000", "ff"}, {"0111", "l"},  {"1011", "r"},  {"1101", "t"},  {"1110", "b"},
      {"0101", "tl"}, {"0001", "fb"}, {"0100", "fr"}, {"1001", "tr"}, {"0110", "bl"},
      {"1010", "br"}, {"1100", "fv"}, {"0011", "fh"}, {"0010", "ft"}, {"1000", "fl"},
  };
  static const std::string none;
  auto it = table.find(neighbourCode);
  return it == table.end() ? none : it->second;
}

void MapEdge::Chek(const MapBitPtr& cell) {
  if (!cell || !cell->bit->edge) return;
  auto same = [&](int x, int y) {
    MapBitPtr n = Map::GetMapBit(x, y, cell->z);
    return n && n->bit == cell->bit ? '1' : '0';
  };
  std::string code{same(cell->x - 1, cell->y), same(cell->x + 1, cell->y), same(cell->x, cell->y - 1),
                   same(cell->x, cell->y + 1)};
  cell->edge = EDGES(code);
}

void MapEdge::SwitchChek(int x, int y, bool editor) {
  static const int kAround[5][2] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  for (int z : Map::Layers()) {
    for (const auto& d : kAround) {
      MapBitPtr cell = Map::GetMapBit(x + d[0], y + d[1], z);
      if (!cell || !cell->bit->edge || !(cell->bit->edge_in_game || editor)) continue;
      if (Map::screen_delete) Map::screen_delete(cell);
      Chek(cell);
      if (Map::screen_draw) Map::screen_draw(cell);
    }
  }
}

}  // namespace world
