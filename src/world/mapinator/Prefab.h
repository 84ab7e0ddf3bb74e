#pragma once
// Prefab pieces of the random level generator: small map files in Maps/PREFAB<world>/ that the
// course sets onto its ground. A piece rests on the ground, or, when it holds the level marker,
// sinks into it down to the marker's row.
#include <climits>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "world/MapBit.h"
#include "world/mapinator/MapperRandom.h"

namespace world {

struct Prefab {
  // The marker tile: its row is the row that lands on the ground's top row. Never stored.
  static constexpr const char* kLevelMarker = "bodybits-prefableveler";

  int level = INT_MAX;  // row of the marker
  int minx = INT_MAX, maxx = INT_MIN, miny = INT_MAX, maxy = INT_MIN;
  int yoffset = 0;  // the ground under the piece is filled from this row (relative to the top row) down
  int w = 0;        // one less than the width in columns
  int h = 0;
  int count = 0;  // tiles stored
  // layer -> column -> row -> cell (position, layer and tile only).
  std::map<int, std::map<int, std::map<int, MapBit>>> MiniMAP;

  // Stores a tile in the piece, or records the marker's row.
  void SetBit(int x, int y, int z, const BitPtr& bit);
  // Once every tile is in: the sizes, the marker row (the row under the lowest tile without
  // one), and the shift that puts the first column at 0 and the marker's row at row 0.
  void Finish();
};

class PrefabReader {
 public:
  // Reads every file of Maps/PREFAB<world>/ under the application folder whose extension, in
  // lower case, contains "xml"; only the cells are used, looked up in the published tile
  // registry. `random` picks the piece each time one is asked for.
  PrefabReader(const std::string& world, RandomSource random);

  // A piece chosen with equal chances, or none when the world has none.
  const Prefab* prefab();
  const std::vector<Prefab>& pieces() const { return pieces_; }

  // One piece from a map document; false when it holds no tile the registry knows.
  static bool ReadPiece(const pugi::xml_document& doc, Prefab& out);

 private:
  std::vector<Prefab> pieces_;
  RandomSource random_;
};

}  // namespace world
