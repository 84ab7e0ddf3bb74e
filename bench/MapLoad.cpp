// Loading a map: a 1,000 x 100 map on three layers parsed, read into the cell store and given
// its load pass, against pugixml parsing the same file alone. The whole load should cost at
// most four times the parse. Both run 15 interleaved repetitions, and the fastest of each is compared.
#include <malloc.h>

#include <pugixml.hpp>

#include "Ratio.h"
#include "engine/Trace.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapReader.h"
#include "world/MapSettings.h"
#include "world/MapXML.h"
#include "world/XmlFiles.h"

namespace {

using namespace world;

BitPtr MakeTile(const std::string& name, bool edge, int alternatives) {
  auto bit = std::make_shared<Bit>();
  bit->name = name;
  bit->w = bit->h = 16;
  bit->solid = true;
  bit->edge = edge;
  bit->alternative = alternatives;
  return bit;
}

// The map file's text: a wall on the background layer, a vine layer and ground with a grass
// decoration on top and an automatic background on the collision layer, every position filled.
const std::string& MapText() {
  static const std::string text = [] {
    engine::SetTraceEcho(false);
    Bits::Reset();
    Bits::BITS = std::make_unique<Bits::Registry>();
    BitPtr wall = MakeTile("bench-wall", true, 3), vine = MakeTile("bench-vine", false, 2),
           ground = MakeTile("bench-ground", true, 0), grass = MakeTile("bench-grass", false, 4);
    ground->bitTop = grass;
    ground->bitBackground = wall;
    for (const BitPtr& b : {wall, vine, ground, grass}) (*Bits::BITS)[b->name] = b;
    Map::Reset();
    MapSettings::SetLayers();
    for (int x = 0; x < 1000; ++x)
      for (int y = 0; y < 100; ++y) {
        Map::SetMapBit(x, y, 1, wall);
        Map::SetMapBit(x, y, 2, vine);
        Map::SetMapBit(x, y, 3, ground);
      }
    std::string out = MapXML::GetMapText();
    Map::Reset();
    return out;
  }();
  return text;
}

void BM_ParseOnly(benchmark::State& state) {
  const std::string& text = MapText();
  for (auto _ : state) {
    pugi::xml_document doc;
    pugi::xml_parse_result r =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    benchmark::DoNotOptimize(r.status);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond)->Repetitions(15)->ComputeStatistics("min", bench::Min);

void BM_ReadAndFlush(benchmark::State& state) {
  const std::string& text = MapText();
  size_t cells = 0;
  for (auto _ : state) {
    state.PauseTiming();  // a level is read into an empty store
    Map::Reset();
    state.ResumeTiming();
    XmlDocument doc = ParseXml(text, "bench map");
    MapSettings::SetLayers();
    MapReader::ReadMapData(*doc);
    Map::FlushMap();
    cells = Map::CellCount();
  }
  if (cells < 300000) state.SkipWithError("the map did not load");
  state.counters["cells"] = static_cast<double>(cells);
  Map::Reset();
}
BENCHMARK(BM_ReadAndFlush)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ComputeStatistics("min", bench::Min);

// The two halves of the load on their own, to see where its time goes.
void BM_ReadOnly(benchmark::State& state) {
  const std::string& text = MapText();
  XmlDocument doc = ParseXml(text, "bench map");
  for (auto _ : state) {
    state.PauseTiming();
    Map::Reset();
    state.ResumeTiming();
    MapSettings::SetLayers();
    MapReader::ReadMapData(*doc);
  }
  Map::Reset();
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond);

void BM_FlushOnly(benchmark::State& state) {
  const std::string& text = MapText();
  XmlDocument doc = ParseXml(text, "bench map");
  for (auto _ : state) {
    state.PauseTiming();
    Map::Reset();
    MapSettings::SetLayers();
    MapReader::ReadMapData(*doc);
    state.ResumeTiming();
    Map::FlushMap();
  }
  Map::Reset();
}
BENCHMARK(BM_FlushOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Both sides allocate a document of megabytes. Whether glibc serves that from the heap or maps
  // fresh pages for it each time (and pays their page faults) otherwise depends on what was freed
  // before; fixed thresholds make both sides meet the same allocator, whatever ran first.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  return bench::RunWithRatios(argc, argv, {{"MapLoad", "BM_ReadAndFlush", "BM_ParseOnly", 4}});
}
