#include "world/MapEdge.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "world/Map.h"

namespace world {

namespace {

// Edge codes by neighbour code read as four bits, left the highest ("0111" is 7).
const std::array<std::string, 16>& EdgeCodes() {
  static const std::array<std::string, 16> codes{
      "ff", "fb", "ft", "fh", "fr", "tl", "bl", "l", "fl", "tr", "br", "r", "fv", "t", "b", "",
  };
  return codes;
}

}  // namespace

EdgeCode::EdgeCode(std::string_view code) {
  const auto& codes = EdgeCodes();
  for (unsigned i = 0; i < codes.size(); ++i)
    if (codes[i] == code) bits_ = static_cast<uint8_t>(i);
}

const std::string& EdgeCode::str() const {
  return EdgeCodes()[bits_];
}

std::ostream& operator<<(std::ostream& out, EdgeCode code) {
  return out << '"' << code.str() << '"';
}

const std::string& MapEdge::EDGES(const std::string& neighbourCode) {
  static const std::string none;
  if (neighbourCode.size() != 4) return none;
  unsigned index = 0;
  for (char c : neighbourCode) {
    if (c != '0' && c != '1') return none;
    index = index * 2 + (c == '1');
  }
  return EdgeCodes()[index];
}

void MapEdge::Chek(const MapBitPtr& cell) {
  if (cell) Chek(*cell);
}

unsigned MapEdge::NeighbourBits(const MapBit& cell) {
  const Bit* own = cell.bit.get();
  auto same = [&](int x, int y) -> unsigned { return Map::TileAt(x, y, cell.z) == own ? 1 : 0; };
  return same(cell.x - 1, cell.y) << 3 | same(cell.x + 1, cell.y) << 2 | same(cell.x, cell.y - 1) << 1 |
         same(cell.x, cell.y + 1);
}

void MapEdge::Chek(MapBit& cell) {
  if (cell.bit->edge) SetCode(cell, NeighbourBits(cell));
}

void MapEdge::SwitchChek(int x, int y, bool editor) {
  static const int kAround[5][2] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  // The layers that can hold edge cells now; a hook that made one would change the store's own
  // list, so it is copied.
  const std::vector<int>& all = Map::EdgeLayerList();
  std::array<int, 16> local{};
  std::vector<int> many;
  const int* layers = local.data();
  if (all.size() <= local.size()) {
    std::copy(all.begin(), all.end(), local.begin());
  } else {
    many = all;
    layers = many.data();
  }
  const size_t count = all.size();
  for (size_t i = 0; i < count; ++i) {
    const int z = layers[i];
    for (const auto& d : kAround) {
      const MapBitPtr& found = Map::GetMapBit(x + d[0], y + d[1], z);
      if (!found || !found->bit->edge || !(found->bit->edge_in_game || editor)) continue;
      // The editor's pictures show the tile, the alternative and the edge code alone, so a
      // cell whose code stays is not drawn again.
      const EdgeCode code = EdgeCode::FromBits(NeighbourBits(*found));
      if (editor && found->edge == code) continue;
      const MapBitPtr cell = found;  // held while the hooks run
      if (Map::screen_delete) Map::screen_delete(cell);
      cell->edge = code;
      if (Map::screen_draw) Map::screen_draw(cell);
    }
  }
}

}  // namespace world
