// The random level generator at the largest size it makes (10, 500 columns nominal), on the
// shipped tiles and prefab pieces: building the level, and the whole road the game takes at a
// "random" start: generate, write the map document, analyse the tiles it needs and read it back
// into the store.
#include "world/Mapper.h"

#include <benchmark/benchmark.h>

#include "engine/Files.h"
#include "engine/Trace.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapBitsReader.h"
#include "world/MapReader.h"
#include "world/MapSettings.h"
#include "world/MapXML.h"
#include "world/OXL_Bits.h"

namespace {

using namespace world;

// The tile files as the content loader holds them before a level starts.
const XmlDocuments& TileFiles() {
  static const XmlDocuments files = [] {
    engine::SetTraceEcho(false);
    engine::SetAppFolder(BLAST_DATA_DIR);
    return ReadTileFiles(engine::AppFolder() + "Data/Bits/");
  }();
  return files;
}

const std::string& WorldOf(const benchmark::State& state) {
  return MapperWorld::All()[state.range(0)].name;
}

void BM_Generate(benchmark::State& state) {
  const XmlDocuments& files = TileFiles();
  uint64_t seed = 1;
  size_t cells = 0;
  for (auto _ : state) {
    Bits::GetAllBits(files);
    Mapper m(WorldOf(state), 10, 4, MapperRandom(seed++));
    cells = Map::CellCount();
    m.Clean();
  }
  state.counters["cells"] = static_cast<double>(cells);
  state.SetLabel(WorldOf(state));
  Map::Reset();
}

void BM_GenerateAndReadBack(benchmark::State& state) {
  const XmlDocuments& files = TileFiles();
  uint64_t seed = 1;
  size_t cells = 0, bytes = 0;
  for (auto _ : state) {
    Bits::GetAllBits(files);
    Mapper m(WorldOf(state), 10, 4, MapperRandom(seed++));
    XmlDocument doc = MapXML::GetMapXML(m.wbodys);
    m.Clean();
    MapSettings::ReadMapSettings(*doc);
    MapSettings::SetLayers();
    MapBitsReader::GetAllMapBits(*doc);
    MapReader::ReadMapData(*doc);
    cells = Map::CellCount();
  }
  bytes = MapXML::GetMapText().size();
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["map_bytes"] = static_cast<double>(bytes);
  state.SetLabel(WorldOf(state));
  Map::Reset();
}

// Every world; "snow" (index 0) has the tallest terrain and so the most cells.
BENCHMARK(BM_Generate)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateAndReadBack)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
