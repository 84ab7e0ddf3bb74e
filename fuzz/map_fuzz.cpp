// A map file through the whole load of a level: the settings, the tiles it needs, the body list,
// the cells, triggers and bodies, the load pass and some destruction; then the map written back
// (which must read back cleanly) and the author's map check of the input.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/Chance.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapBitsReader.h"
#include "world/MapBodyAnalyser.h"
#include "world/MapCheck.h"
#include "world/MapReader.h"
#include "world/MapSettings.h"
#include "world/MapXML.h"
#include "world/OXL_Bits.h"

namespace {

// Every shipped tile, with sizes and edge sets as the pictures would give them (most tiles one
// cell, some larger).
world::Bits::Registry& ShippedTiles() {
  static world::Bits::Registry tiles = [] {
    world::Bits::GetAllBits(world::ReadTileFiles(BLAST_SOURCE_DIR "/content/Data/Bits/"));
    world::Bits::Registry out = std::move(*world::Bits::ALLBITS);
    world::Bits::Reset();
    size_t n = 0;
    for (auto& [name, bit] : out) {
      bit->w = 16 * (n % 5 == 0 ? 2 : 1);
      bit->h = 16 * (n % 7 == 0 ? 2 : 1);
      bit->alternative = static_cast<int32_t>(n % 3);
      bit->edge = n % 2 == 0;
      ++n;
    }
    return out;
  }();
  return tiles;
}

void ResetWorld() {
  world::Bits::Reset();
  world::Map::Reset();
  world::MapSettings::Reset();
  world::MapReader::Reset();
  world::MapBitsReader::Reset();
  world::MapBodyAnalyser::Reset();
  world::MapSettings::SetLayers();
  // The same draws for the same input, so that a finding replays.
  engine::SeedRun(12345);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  ShippedTiles();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzzsupport::Text(data, size);
  ResetWorld();
  world::CheckMapText(text, ShippedTiles());

  world::XmlDocument doc = world::ParseXml(text, "map");
  if (!doc) return 0;
  world::Bits::ALLBITS = std::make_unique<world::Bits::Registry>(ShippedTiles());
  world::MapSettings::ReadMapSettings(*doc);
  world::MapBitsReader::GetAllMapBits(*doc);
  world::MapBodyAnalyser::FillBodyUseList(*doc, {"solder", "nothsolder"}, "goose");
  world::MapReader::ReadMapData(*doc);
  int loads = 0;
  world::Map::FlushMap([&](const world::MapBitPtr&) { ++loads; });

  // A few cells of the collision layer destroyed, as shots would: the first ones and the last
  // ones (the foot of a column, where collapses start).
  std::vector<world::MapBitPtr> cells = world::Map::LayerCells(world::MapSettings::CHEK_LAYER);
  for (size_t i = 0; i < cells.size(); ++i)
    if (i < 4 || i + 4 >= cells.size()) world::Map::SwitchMapBit(cells[i], nullptr, true);

  // What the editor would save, with the bodies it placed, must read back without a problem.
  std::string bodys;
  for (const world::eB& b : world::MapReader::bodys)
    if (!b.name.empty())  // a nameless placement is read (as the basic body) but never written
      bodys += "<body name=\"" + world::MapXML::EscapeAttribute(b.name) + "\" x=\"" +
               std::to_string(static_cast<int>(b.x)) + "\" y=\"" + std::to_string(static_cast<int>(b.y)) +
               "\"/>";
  std::string saved = world::MapXML::GetMapText(bodys);
  if (!world::CheckMapText(saved, ShippedTiles()).empty()) std::abort();
  return 0;
}
