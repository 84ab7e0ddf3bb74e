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
  const Map::Layer* layer = Map::GetLayer(cell.z);
  if (!layer) return 0;
  const Bit* own = cell.bit.get();
  auto same = [&](int x, int y) -> unsigned { return layer->Tile(x, y) == own ? 1 : 0; };
  return same(cell.x - 1, cell.y) << 3 | same(cell.x + 1, cell.y) << 2 | same(cell.x, cell.y - 1) << 1 |
         same(cell.x, cell.y + 1);
}

void MapEdge::Chek(MapBit& cell) {
  if (cell.bit->edge) SetCode(cell, NeighbourBits(cell));
}

namespace {

// The edge update of one of the five cells, the k-th of kCross, which stands at tile[I][J] of what
// was read around the position.
template <int I, int J>
void UpdateOne(const Map::Layer& layer, const Map::Layer::Around& around, int k, bool editor) {
  const Bit* tile = around.tile[I][J];
  if (!tile || !tile->edge || !(tile->edge_in_game || editor)) return;
  const Map::Slot& slot = *around.cross[k];
  unsigned bits;
  const MapBitPtr* found;
  if (!slot.link) [[likely]] {
    found = &slot.cell;
    bits = unsigned(around.tile[I - 1][J] == tile) << 3 | unsigned(around.tile[I + 1][J] == tile) << 2 |
           unsigned(around.tile[I][J - 1] == tile) << 1 | unsigned(around.tile[I][J + 1] == tile);
  } else {
    // A covered position of a larger tile: the neighbours are its main cell's.
    found = &layer.Main(slot)->cell;
    bits = MapEdge::NeighbourBits(**found);
  }
  // The editor's pictures show the tile, the alternative and the edge code alone, so a cell
  // whose code stays is not drawn again.
  const EdgeCode code = EdgeCode::FromBits(bits);
  if (editor && (*found)->edge == code) return;
  // The hooks get the store's own pointer. They only draw; should one take the cell out all the
  // same, the slot no longer holds it and it is left alone.
  const MapBit* cell = found->get();
  if (Map::screen_delete) Map::screen_delete(*found);
  if (found->get() != cell) return;
  (*found)->edge = code;
  if (Map::screen_draw) Map::screen_draw(*found);
}

}  // namespace

unsigned MapEdge::CentreBits(const Map::Layer::Around& a) {
  const Bit* tile = a.tile[2][2];
  return unsigned(a.tile[1][2] == tile) << 3 | unsigned(a.tile[3][2] == tile) << 2 |
         unsigned(a.tile[2][1] == tile) << 1 | unsigned(a.tile[2][3] == tile);
}

void MapEdge::SwitchChek(int x, int y, bool editor) {
  SwitchChek(x, y, editor, 0, {}, false);
}

void MapEdge::SwitchChek(int x, int y, bool editor, int z, const Map::Layer::Around& around) {
  SwitchChek(x, y, editor, z, around, true);
}

void MapEdge::SwitchChek(int x, int y, bool editor, int knownZ, const Map::Layer::Around& known,
                         bool haveKnown) {
  // The layers that can hold edge cells now; a hook that made one would change the store's own
  // list, so it is copied.
  const std::vector<int>& all = Map::EdgeLayerList();
  std::array<int, 16> local;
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
    const Map::Layer* layer = Map::GetLayer(layers[i]);
    if (!layer) continue;
    // The five cells and their neighbours, read once. The draw and delete hooks change no tile,
    // so what was read stays true while they run.
    Map::Layer::Around read;
    const bool reuse = haveKnown && layers[i] == knownZ;
    if (!reuse) layer->ReadAround(x, y, read);
    const Map::Layer::Around& around = reuse ? known : read;
    static_assert(Map::Layer::kCross[1][1] == 1 && Map::Layer::kCross[3][0] == -1, "the order of kCross");
    UpdateOne<2, 2>(*layer, around, 0, editor);  // (x, y)
    UpdateOne<2, 3>(*layer, around, 1, editor);  // (x, y + 1)
    UpdateOne<2, 1>(*layer, around, 2, editor);  // (x, y - 1)
    UpdateOne<1, 2>(*layer, around, 3, editor);  // (x - 1, y)
    UpdateOne<3, 2>(*layer, around, 4, editor);  // (x + 1, y)
  }
}

}  // namespace world
