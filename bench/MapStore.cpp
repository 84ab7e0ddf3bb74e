// The cell store's hot paths: lookups by position (physics, movement, bullets and behaviours
// call them many times a frame), placement and the load pass of a whole map.
#include <benchmark/benchmark.h>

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

void BM_GetMapBit(benchmark::State& state) {
  FillMap(Tile());
  int i = 0;
  for (auto _ : state) {
    int x = (i * 7919) % 1200 - 600, y = (i * 104729) % 120 - 60;
    benchmark::DoNotOptimize(Map::GetMapBit(x, y, 3));
    ++i;
  }
  Map::Reset();
}
BENCHMARK(BM_GetMapBit);

void BM_GetChekMapBit(benchmark::State& state) {
  FillMap(Tile());
  double px = -8000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Map::GetChekMapBit(px, 37.5));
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

BENCHMARK_MAIN();
