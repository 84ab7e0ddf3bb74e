// The cell store's hot paths: lookups by position (physics, movement, bullets and behaviours
// call them many times a frame), placement and the load pass of a whole map. A lookup should
// cost at most 1.5 times a bare hash lookup of the packed key on the same keys.
#include <benchmark/benchmark.h>

#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Ratio.h"
#include "world/Map.h"

namespace {

using world::Map;

world::BitPtr Tile() {
  auto bit = std::make_shared<world::Bit>();
  bit->name = "ground-bench";
  bit->w = bit->h = 16;
  bit->solid = true;
  bit->edge = true;
  return bit;
}

// A 1000 x 100 map on the collision layer.
void FillMap(const world::BitPtr& bit) {
  Map::Reset();
  world::MapSettings::SetLayers();
  for (int x = -500; x < 500; ++x)
    for (int y = -50; y < 50; ++y) Map::SetMapBit(x, y, 3, bit);
}

// Positions in and around the map (about a third miss), the same for both lookups.
const std::vector<std::pair<int, int>>& Probes() {
  static const std::vector<std::pair<int, int>> probes = [] {
    std::vector<std::pair<int, int>> p;
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> x(-600, 599), y(-60, 59);
    for (int i = 0; i < 4096; ++i) p.emplace_back(x(rng), y(rng));
    return p;
  }();
  return probes;
}

void BM_GetMapBit(benchmark::State& state) {
  FillMap(Tile());
  const auto& probes = Probes();
  size_t i = 0;
  for (auto _ : state) {
    const auto& [x, y] = probes[i++ & 4095];
    benchmark::DoNotOptimize(Map::GetMapBit(x, y, 3).get());
  }
  Map::Reset();
}
BENCHMARK(BM_GetMapBit)->Repetitions(5)->ComputeStatistics("min", bench::Min);

// The bare baseline: one hash table of packed (column, row) keys holding the same cells,
// filled in the same order.
void BM_BareHashLookup(benchmark::State& state) {
  FillMap(Tile());
  std::unordered_map<uint64_t, const world::MapBit*> table;
  Map::MAP().at(3).ForEach([&](uint64_t key, const Map::Slot& slot) { table.emplace(key, slot.cell.get()); });
  const auto& probes = Probes();
  size_t i = 0;
  for (auto _ : state) {
    const auto& [x, y] = probes[i++ & 4095];
    auto it = table.find(Map::Key(x, y));
    benchmark::DoNotOptimize(it == table.end() ? nullptr : it->second);
  }
  Map::Reset();
}
BENCHMARK(BM_BareHashLookup)->Repetitions(5)->ComputeStatistics("min", bench::Min);

void BM_GetChekMapBit(benchmark::State& state) {
  FillMap(Tile());
  double px = -8000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Map::GetChekMapBit(px, 37.5).get());
    px = px > 8000 ? -8000 : px + 3.7;
  }
  Map::Reset();
}
BENCHMARK(BM_GetChekMapBit);

void BM_SetMapBit(benchmark::State& state) {
  world::BitPtr bit = Tile();
  Map::Reset();
  world::MapSettings::SetLayers();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Map::SetMapBit(i % 1000, (i / 1000) % 100, 3, bit));
    ++i;
  }
  Map::Reset();
}
BENCHMARK(BM_SetMapBit);

// The load pass of 100,000 cells. It used to take about 500 ns a cell: two sorted copies of
// every cell pointer of the collision layer (the sort alone a third of the time), a layer
// search in an ordered map and a reference count on every lookup, and edge codes built as
// strings and looked up in a string-keyed table. It now walks the layers as they stand, sorts
// only the positions of cells whose tile adds decorations, and reads the neighbours' tiles
// from the store's slots.
void BM_FlushMap100k(benchmark::State& state) {
  world::BitPtr bit = Tile();
  for (auto _ : state) {
    state.PauseTiming();
    FillMap(bit);
    state.ResumeTiming();
    Map::FlushMap();
  }
  Map::Reset();
}
BENCHMARK(BM_FlushMap100k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"GetMapBit", "BM_GetMapBit", "BM_BareHashLookup", 1.5}});
}
