/*
 * Loads the map pieces of one world and hands them out at random. The reader's constructor walks
 * the folder, and ReadPiece feeds the cells of each document to SetBit, which stores tiles and
 * widens the bounds. Finish then moves the piece to its own origin, and must run once, after the
 * last tile. Files that fail to parse or hold no known tile are passed over, so the list of pieces
 * can end up empty.
 */
#include "world/mapinator/Prefab.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/FileNames.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "world/Bits.h"
#include "world/MapReader.h"

namespace world {

void Prefab::SetBit(int x, int y, int z, const BitPtr& bit) {
  if (!bit) return;
  if (bit->name == kLevelMarker) {
    // Returns before the bounds and count change, so the marker neither widens the piece nor makes
    // an otherwise empty one count as filled.
    level = y;
    return;
  }
  MapBit& cell = MiniMAP[z][x][y];
  // A later tile on the same cell replaces the earlier one whole.
  cell = MapBit();
  cell.x = x;
  cell.y = y;
  cell.z = z;
  cell.bit = bit;
  ++count;
  minx = std::min(minx, x);
  maxx = std::max(maxx, x);
  miny = std::min(miny, y);
  maxy = std::max(maxy, y);
}

void Prefab::Finish() {
  w = maxx - minx;
  h = maxy - miny;
  // Rows grow downwards. Tiles in rows 3 to 5 without a marker give level 6, so they move to rows
  // -3 to -1 and yoffset becomes 0. With a marker in row 5 they move to -2 to 0 and yoffset
  // becomes 1.
  if (level == INT_MAX) level = maxy + 1;
  std::map<int, std::map<int, std::map<int, MapBit>>> shifted;
  int lowest = INT_MIN;
  for (auto& [z, columns] : MiniMAP)
    for (auto& [x, rows] : columns)
      for (auto& [y, cell] : rows) {
        cell.x = x - minx;
        cell.y = y - level;
        lowest = std::max(lowest, cell.y);
        shifted[z][cell.x][cell.y] = cell;
      }
  MiniMAP = std::move(shifted);
  yoffset = lowest + 1;
}

bool PrefabReader::ReadPiece(const pugi::xml_document& doc, Prefab& out) {
  out = Prefab();
  // A piece is any map file; a broken element costs only that element.
  MapReader::WalkCells(
      doc,
      [&](int layer, int x, int y, std::string_view view) {
        const std::string name(view);
        BitPtr bit = Bits::Get(name);
        if (!bit) {
          engine::Trace("[Bit DNE " + name + "]");
          return;
        }
        out.SetBit(x, y, layer, bit);
      },
      [](const std::string& problem) { engine::Trace(problem); });
  // Finish needs at least one tile: without it the bounds still hold their INT_MAX and INT_MIN
  // starts, and the subtractions would overflow.
  if (out.count == 0) return false;
  out.Finish();
  return true;
}

namespace {

// Looks only at what follows the last dot: "a.XML" passes, "a.xml.bak" does not.
bool IsPieceFile(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext.find("xml") != std::string::npos;
}

}  // namespace

PrefabReader::PrefabReader(const std::string& world, RandomSource random) : random_(std::move(random)) {
  std::string folder = "PREFAB" + world, why;
  if (!engine::IsSafeFileName(folder, &why)) {
    engine::Trace("[PREFAB FOLDER REFUSED " + folder + ": " + why + "]");
    return;
  }
  std::string path = engine::AppFolder() + "Maps/" + folder + "/";
  for (const std::string& file : engine::ListFiles(path)) {
    if (!IsPieceFile(file)) continue;
    XmlDocument doc = ReadXmlFile(path + file);
    if (!doc) continue;
    Prefab piece;
    if (ReadPiece(*doc, piece)) pieces_.push_back(std::move(piece));
  }
}

const Prefab* PrefabReader::prefab() {
  if (pieces_.empty()) return nullptr;
  double r = random_ ? random_() : 0;
  // Written as a negation so that NaN also becomes 0.
  if (!(r >= 0 && r < 1)) r = 0;
  // With 4 pieces, 0.99 gives 3.96 and so index 3. The min covers a product that rounds up to the
  // size itself.
  size_t i = std::min(static_cast<size_t>(std::floor(r * pieces_.size())), pieces_.size() - 1);
  return &pieces_[i];
}

}  // namespace world
