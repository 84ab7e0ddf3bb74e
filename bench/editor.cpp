// The map editor on the largest own map its land generator makes (300 columns, hills of 20):
// opening it (from RunEditor to the load overlay coming off), and one tap edit (a placement with
// the redraw of the cell and its neighbours' edges) against a bare Map::SetMapBit of the same
// cell in the same run (and the tap without drawing: the store's own share). The last line is
// the tap's ratio; run with repetitions
// (--benchmark_repetitions=10 --benchmark_enable_random_interleaving=true) on a busy machine:
// the ratio then compares the fastest runs.
#include "editor/Editor.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "editor/Duruzidev.h"
#include "editor/LandGenerator.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "shell/FlashLoad.h"
#include "shell/GMS.h"
#include "shell/Main.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/mapinator/MapperRandom.h"

namespace {

using editor::Editor;

std::string g_docs;

double Min(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

void RunUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 1000 && !done(); ++i) engine::Get().RunFrame();
}

void Open(const std::string& name) {
  GMS::RunEditor(-1, name);
  RunUntil([] { return Editor::IsOpen() && !Main::STAGE->GetChildByName(FlashLoad::NAME); });
}

void Close() {
  Editor::CleanAndClose();
  RunUntil([] { return !Main::STAGE->GetChildByName(FlashLoad::NAME); });
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  g_docs = (std::filesystem::temp_directory_path() / ("blast-bench-editor-" + std::to_string(::getpid())))
               .string() +
           "/";
  std::filesystem::create_directories(g_docs);
  engine::SetDocumentsFolder(g_docs);
  engine::SetAppFolder(BLAST_DATA_DIR);
  engine::SetTraceEcho(false);
  engine::Install(engine::CreateHeadlessEngine("pc", {1920, 1080}));
  Main::STAGE = engine::Get().stage;
  Main::STAGE->SetStageSize(1280, 720);
  GMS::FILEPATH = engine::UserFolder();
  GMS::screenX = 1280;
  GMS::screenY = 720;
  GMS::GAMEGUI_SCALE = 2;
  GMS::editorStart = [](int map, const std::string& name) { Editor::RunEditor(map, name); };
  Open("largest");
  editor::LandGenerator::mainblock = "jungle";
  editor::LandGenerator::wide = editor::LandGenerator::kMaxWide;
  editor::LandGenerator::altitude = editor::LandGenerator::kMaxAltitude;
  auto source = std::make_shared<world::MapperRandom>(42);
  editor::LandGenerator::random = [source] { return (*source)(); };
  editor::LandGenerator generate;
  Close();
}

void BM_OpenLargest(benchmark::State& state) {
  SetUpOnce();
  size_t cells = 0;
  for (auto _ : state) {
    Open("largest");
    state.PauseTiming();
    cells = world::Map::CellCount();
    Close();
    state.ResumeTiming();
  }
  state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_OpenLargest)->Unit(benchmark::kMillisecond)->Iterations(5);

// Taps at one cell inside the slab, the brush an edge tile: the cell and its four neighbours
// get new edge codes and pictures each time.
void BM_TapEdit(benchmark::State& state) {
  SetUpOnce();
  Open("largest");
  Editor::bit = world::Bits::Get("ground-jground");
  Editor::fScale = 3;
  editor::Duruzidev::GameLayer->scaleX = editor::Duruzidev::GameLayer->scaleY = 3;
  editor::Duruzidev::GameLayer->x = 640;
  editor::Duruzidev::GameLayer->y = 360;
  const int mx = 640 + 150 * 48 + 24, my = 360 + 2 * 48 + 24;  // cell 150, 2
  for (auto _ : state) Editor::MapClick(mx, my);
  Close();
}
BENCHMARK(BM_TapEdit)->ComputeStatistics("min", Min);

// The same tap without the drawing hooks: the cell store's own share of an edit.
void BM_TapStoreOnly(benchmark::State& state) {
  SetUpOnce();
  Open("largest");
  Editor::bit = world::Bits::Get("ground-jground");
  world::Map::screen_draw = nullptr;
  world::Map::screen_delete = nullptr;
  Editor::fScale = 3;
  editor::Duruzidev::GameLayer->scaleX = editor::Duruzidev::GameLayer->scaleY = 3;
  editor::Duruzidev::GameLayer->x = 640;
  editor::Duruzidev::GameLayer->y = 360;
  const int mx = 640 + 150 * 48 + 24, my = 360 + 2 * 48 + 24;
  for (auto _ : state) Editor::MapClick(mx, my);
  Close();
}
BENCHMARK(BM_TapStoreOnly)->ComputeStatistics("min", Min);

void BM_SetMapBit(benchmark::State& state) {
  SetUpOnce();
  Open("largest");
  world::BitPtr bit = world::Bits::Get("ground-jground");
  for (auto _ : state) benchmark::DoNotOptimize(world::Map::SetMapBit(150, 2, 3, bit));
  Close();
}
BENCHMARK(BM_SetMapBit)->ComputeStatistics("min", Min);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if ((r.run_type == Run::RT_Iteration && !times.count(r.run_name.function_name + "/min")) ||
          r.aggregate_name == "min") {
        const std::string key = r.run_name.function_name;
        if (r.aggregate_name == "min") times[key + "/min"] = 1;
        times[key] = r.GetAdjustedRealTime();
      }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto tap = reporter.times.find("BM_TapEdit"), bare = reporter.times.find("BM_SetMapBit");
  if (tap != reporter.times.end() && bare != reporter.times.end() && bare->second > 0)
    std::printf("EditorTapEdit ratio %.2f (target <= 5)\n", tap->second / bare->second);
  benchmark::Shutdown();
  if (engine::Installed()) {
    Editor::Reset();
    engine::Uninstall();
  }
  std::filesystem::remove_all(g_docs);
  return 0;
}
