// A busy frame's interface work on the game stage: the score, the health bar, the bonus ammo and
// the jet-pack bar written every frame, then the frame's batch built with the HUD and the touch
// layer (a phone layout at 1920 x 1080, zoom 6, a team of three), beside the same stage drawn
// without its overlays. The interface's cost (the larger of its work measured alone and the
// frame's growth over the frame without overlays) must stay within 2 % of the 16.7 ms frame.
// Run with repetitions (--benchmark_repetitions=10): the figure compares the fastest runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameScene.h"
#include "Ratio.h"
#include "engine/Display.h"
#include "engine/Renderer.h"
#include "engine/Trace.h"
#include "game/Weapon.h"
#include "game/gui/GameGui.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"
#include "game/stage/StGame.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "world/MapSettings.h"

namespace {
using namespace bench;
using namespace engine;

constexpr double kBudgetUs = 1e6 / 60;

struct GuiPiece {
  const char* name;
  int w, h;
};
const GuiPiece kGui[] = {{"arrows", 64, 64},
                         {"arrowstouch", 1, 1},
                         {"touchon", 24, 24},
                         {"touchoff", 12, 12},
                         {"jump", 24, 24},
                         {"fire", 24, 24},
                         {"heroswitch", 12, 24},
                         {"button_pause", 16, 15},
                         {"icon_coins", 8, 8},
                         {"icon_health", 8, 8},
                         {"icon_jetpack", 8, 8},
                         {"health-line", 1, 4},
                         {"jetpackline-line", 1, 4},
                         {"tube_back", 1, 6},
                         {"tube_ending", 1, 6},
                         {"heroback", 18, 18},
                         {"herobackunact", 18, 18},
                         {"herocustomface-a", 16, 16},
                         {"herocustomface-b", 16, 16},
                         {"herocustomface-c", 16, 16},
                         {"icon_bullets-grenade", 18, 10}};
const std::string kGlyphs = "0123456789-:";

using Scene = GameScene;

Scene& TheScene() {
  static Scene s = [] {
    Scene sc;
    engine::SetTraceEcho(false);
    ::GMS::screenX = kScreenW;
    ::GMS::screenY = kScreenH;
    ::GMS::GAME_SCALE = kZoom;
    ::GMS::GAMEGUI_SCALE = 6;
    ::GMS::GUI_SCALE = kScreenH / 120.0;
    ::GMS::PLATFORM = "android";
    PlayerData::TOUCHSCREEN = true;
    PlayerData::GAME_quickheroes = std::make_shared<HeroList>(HeroList{"a", "b", "c"});
    world::MapSettings::BACKGROUND_TYPE = "color";
    game::StGame::flashAtlas = std::make_unique<game::FlashSprite>(false, game::AtlasSources{});
    auto& sheet = *game::StGame::flashAtlas;
    PlaceSceneArt(sheet);
    for (const GuiPiece& p : kGui) sheet.Place(Picture(p.w, p.h, {230, 230, 230, 255}), p.name);
    for (char c : kGlyphs) sheet.Place(Picture(5, 8, {255, 255, 255, 255}), std::string("glyph") + c);

    game::GameGui::Install();
    sc.stage = Stage::Create(kScreenW, kScreenH, 0x101010);
    sc.root = game::StGame::Create();
    sc.stage->AddChild(sc.root);
    // The interface's own font: the digits of the score and the ammo, 8 px high.
    sc.root->Start();
    auto font = std::make_shared<BitmapFont>();
    font->size = font->lineHeight = font->base = 8;
    for (char c : kGlyphs)
      font->glyphs[static_cast<uint32_t>(c)] = {game::StGame::atlas->GetTexture(std::string("glyph") + c), 0,
                                                0, 6};
    RegisterBitmapFont("pixo", font);

    FillScene(sc);

    // A player with a bonus weapon and a jet pack: every field of the HUD in use.
    auto player = std::make_shared<game::Body>();
    player->weapon = std::make_shared<game::Weapon>();
    player->weapon->name = "grenade";
    game::Logic::PLAYER = player;
    game::GameHooks::weaponField("99");
    game::GameHooks::jetBar(true, 1);
    game::GameHooks::heroStrip(1);
    return sc;
  }();
  return s;
}

void BM_FrameWithInterface(benchmark::State& state) {
  Scene& sc = TheScene();
  game::StGame::_gui->visible = game::StGame::_controller->visible = true;
  RenderBatch batch;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    game::Logic::score(1);
    game::GameHooks::healthBar((frame % 100) / 100.0);
    game::GameHooks::weaponField(std::to_string(99 - frame % 99));
    game::GameHooks::jetBar(true, (frame % 50) / 50.0);
    sc.stage->juggler.AdvanceTime(1.0 / 60);
    batch.Clear();
    sc.stage->Render(batch, Matrix{}, 1);
    benchmark::DoNotOptimize(batch.vertices.data());
  }
  state.counters["quads"] = batch.quads;
  state.counters["commands"] = static_cast<double>(batch.commands.size());
}
BENCHMARK(BM_FrameWithInterface)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::Min);

void BM_FrameWithoutOverlays(benchmark::State& state) {
  Scene& sc = TheScene();
  game::StGame::_gui->visible = game::StGame::_controller->visible = false;
  RenderBatch batch;
  for (auto _ : state) {
    sc.stage->juggler.AdvanceTime(1.0 / 60);
    batch.Clear();
    sc.stage->Render(batch, Matrix{}, 1);
    benchmark::DoNotOptimize(batch.vertices.data());
  }
  state.counters["quads"] = batch.quads;
  game::StGame::_gui->visible = game::StGame::_controller->visible = true;
}
BENCHMARK(BM_FrameWithoutOverlays)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::Min);

// The interface's share of the frame alone: the same writes, and the two overlays batched.
void BM_InterfaceWork(benchmark::State& state) {
  TheScene();
  RenderBatch batch;
  const Matrix at = game::StGame::THIS->TransformationMatrix();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    game::Logic::score(1);
    game::GameHooks::healthBar((frame % 100) / 100.0);
    game::GameHooks::weaponField(std::to_string(99 - frame % 99));
    game::GameHooks::jetBar(true, (frame % 50) / 50.0);
    batch.Clear();
    game::StGame::_gui->Render(batch, at, 1);
    game::StGame::_controller->Render(batch, at, 1);
    benchmark::DoNotOptimize(batch.vertices.data());
  }
  state.counters["quads"] = batch.quads;
}
BENCHMARK(BM_InterfaceWork)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::Min);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.times;
  auto with = t.find("BM_FrameWithInterface"), without = t.find("BM_FrameWithoutOverlays"),
       work = t.find("BM_InterfaceWork");
  if (with != t.end() && without != t.end() && work != t.end()) {
    // Microseconds, the unit of every benchmark here. The figure takes the larger of the work
    // measured alone and the frame's growth over the frame without overlays.
    const double grown = with->second - without->second, extra = std::max(work->second, grown);
    std::printf(
        "frame %.1f us with the interface, %.1f us without its overlays; the interface alone %.1f us\n",
        with->second, without->second, work->second);
    std::printf("HUD ratio %.4f (target <= 0.02)\n", extra / kBudgetUs);
  }
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}
