// The map editor on the largest own map its land generator makes (300 columns, hills of 20):
// opening it (from RunEditor to the load overlay coming off), and one tap edit (a placement with
// the redraw of the cell and its neighbours' edges, two tiles by turns) against a bare
// Map::SetMapBit of the same cell and tiles in the same run (and the tap without drawing: the store's own
// share). The last line is the tap's ratio: the fastest of interleaved repetitions of the tap and of the bare
// store call, so that a busy machine compares its quiet moments.
#include "editor/Editor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "Headless.h"
#include "Ratio.h"
#include "editor/Duruzidev.h"
#include "editor/LandGenerator.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "shell/FlashLoad.h"
#include "shell/GMS.h"
#include "shell/Main.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/mapinator/MapperRandom.h"

namespace {

using editor::Editor;

std::string g_docs;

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
  g_docs = bench::InstallHeadless("editor", "pc", {1920, 1080});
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

// The taps and the bare store call alike: many short repetitions, interleaved, so that the
// fastest of each comes from a quiet moment of the machine.
constexpr int kTapRepetitions = 24;
constexpr double kTapSeconds = 0.2;

// Another tile with edge pictures, so that taps can alternate: each tap then gives the four
// neighbours new edge codes and pictures, as a tap of a new tile into a slab does.
world::BitPtr OtherEdgeTile(const world::BitPtr& first) {
  for (const world::BitPtr& b : world::Bits::Editors())
    if (b && b != first && b->edge && b->solid && b->w == 16 && b->h == 16) return b;
  return nullptr;
}

// Taps at one cell inside the slab, the brush two edge tiles by turns: the cell is placed and
// drawn, and it and its four neighbours get new edge codes and pictures each time.
void TapAlternating(benchmark::State& state, bool drawing) {
  SetUpOnce();
  Open("largest");
  const world::BitPtr a = world::Bits::Get("ground-jground"), b = OtherEdgeTile(a);
  if (!a || !b) {
    state.SkipWithError("no two edge tiles");
    Close();
    return;
  }
  if (!drawing) {
    world::Map::screen_draw = nullptr;
    world::Map::screen_delete = nullptr;
  }
  Editor::fScale = 3;
  editor::Duruzidev::GameLayer->scaleX = editor::Duruzidev::GameLayer->scaleY = 3;
  editor::Duruzidev::GameLayer->x = 640;
  editor::Duruzidev::GameLayer->y = 360;
  const int mx = 640 + 150 * 48 + 24, my = 360 + 2 * 48 + 24;  // cell 150, 2
  bool turn = false;
  for (auto _ : state) {
    Editor::bit = (turn = !turn) ? b : a;
    Editor::MapClick(mx, my);
  }
  Close();
}

void BM_TapEdit(benchmark::State& state) {
  TapAlternating(state, true);
}
BENCHMARK(BM_TapEdit)
    ->Repetitions(kTapRepetitions)
    ->MinTime(kTapSeconds)
    ->ComputeStatistics("min", bench::Min);

// The same taps without the drawing hooks: the cell store's own share of an edit.
void BM_TapStoreOnly(benchmark::State& state) {
  TapAlternating(state, false);
}
BENCHMARK(BM_TapStoreOnly)
    ->Repetitions(kTapRepetitions)
    ->MinTime(kTapSeconds)
    ->ComputeStatistics("min", bench::Min);

void BM_SetMapBit(benchmark::State& state) {
  SetUpOnce();
  Open("largest");
  const world::BitPtr a = world::Bits::Get("ground-jground"), b = OtherEdgeTile(a);
  bool turn = false;
  for (auto _ : state)
    benchmark::DoNotOptimize(world::Map::SetMapBit(150, 2, 3, (turn = !turn) && b ? b : a));
  Close();
}
BENCHMARK(BM_SetMapBit)
    ->Repetitions(kTapRepetitions)
    ->MinTime(kTapSeconds)
    ->ComputeStatistics("min", bench::Min);

}  // namespace

int main(int argc, char** argv) {
  bench::RunWithRatios(argc, argv, {{"EditorTapEdit", "BM_TapEdit", "BM_SetMapBit", 5}});
  if (engine::Installed()) {
    Editor::Reset();
    engine::Uninstall();
  }
  std::filesystem::remove_all(g_docs);
  return 0;
}
