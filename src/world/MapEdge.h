#pragma once
// Edge codes: which sides of a cell continue with the same tile, for tiles with edge variants.
#include <string>

#include "world/Map.h"
#include "world/MapBit.h"

namespace world {

class MapEdge {
 public:
  // Neighbour code ("1" where the same tile continues, left, right, up, down) -> edge code;
  // "1111" gives "".
  static const std::string& EDGES(const std::string& neighbourCode);
  // Sets the edge code of a cell whose tile has edges.
  static void Chek(const MapBitPtr& cell);
  static void Chek(MapBit& cell);
  // Which sides continue with the cell's own tile, as four bits, left the highest.
  static unsigned NeighbourBits(const MapBit& cell);
  // Sets the edge code from the neighbour code read as four bits, left the highest.
  // A code that stays is not written again.
  static void SetCode(MapBit& cell, unsigned neighbourBits) {
    const EdgeCode code = EdgeCode::FromBits(neighbourBits);
    if (cell.edge != code) cell.edge = code;
  }
  // Recomputes and redraws the edge cells at and around a position on every layer: during play
  // only tiles that ask for it, in the editor all, and there only the cells whose code changes.
  static void SwitchChek(int x, int y, bool editor = false);
  // The same, where the tiles around (x, y) on layer z were read into `around` after the last
  // change there.
  static void SwitchChek(int x, int y, bool editor, int z, const Map::Layer::Around& around);
  // The neighbour bits of the cell at the centre of what was read around a position.
  static unsigned CentreBits(const Map::Layer::Around& around);

 private:
  static void SwitchChek(int x, int y, bool editor, int knownZ, const Map::Layer::Around& known,
                         bool haveKnown);
};

}  // namespace world
