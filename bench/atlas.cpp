// Building the game atlas: the largest shipped level (herocon 3) and the whole body catalogue,
// each drawn and packed in the builder's fixed order and composed into one sheet. Besides the
// time, the sheet's bytes over the bytes of the pictures placed in it tell how much the shelf
// packing wastes (target at most 1.6; the order is fixed, so the pictures cannot be sorted).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "game/atlas/FlashSprite.h"
#include "game/stage/LevelContent.h"

namespace {

struct Level {
  std::unique_ptr<world::Load> load;
  double ratio = 0;
  int width = 0, height = 0;
};

std::map<bool, Level>& Levels() {
  static std::map<bool, Level> levels;
  return levels;
}

Level& TheLevel(bool whole) {
  Level& level = Levels()[whole];
  if (!level.load) {
    if (!engine::Installed()) engine::Install(engine::CreateHeadlessEngine("pc", {1920, 1080}));
    engine::SetTraceEcho(false);
    level.load = game::LoadLevelContent("herocon", 3, {"solder"}, whole);
  }
  return level;
}

void BM_Atlas(benchmark::State& state) {
  Level& level = TheLevel(state.range(0) != 0);
  if (!level.load) {
    state.SkipWithError("the level did not load");
    return;
  }
  for (auto _ : state) {
    game::FlashSprite sheet(true, game::AtlasSources::From(*level.load));
    const engine::Picture& bitmap = sheet.bitmapdata();
    benchmark::DoNotOptimize(bitmap.Data());
    level.width = sheet.SheetWidth();
    level.height = sheet.SheetHeight();
    const long long placed = sheet.PlacedPixels();
    level.ratio = placed ? static_cast<double>(level.width) * level.height / static_cast<double>(placed) : 0;
  }
  state.counters["sheet_w"] = level.width;
  state.counters["sheet_h"] = level.height;
  state.counters["bytes_ratio"] = level.ratio;
}
BENCHMARK(BM_Atlas)->Arg(0)->Arg(1)->ArgName("whole_catalogue")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  double worst = 0;
  for (auto& [whole, level] : Levels()) worst = std::max(worst, level.ratio);
  std::printf("atlas ratio %.2f (target <= 1.6)\n", worst);
  Levels().clear();
  if (engine::Installed()) engine::Uninstall();
  benchmark::Shutdown();
  return 0;
}
