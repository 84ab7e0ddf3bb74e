// A heavy frame of effects on the game stage: 1,000 live effect clips advanced and drawn, 700
// particles through the pass and the trim (a 341-particle death burst into a full list) and 30
// rays of 1,000 pixels, against the 16.7 ms of a frame. The effects should take under 6% of it.
// Run with repetitions (--benchmark_repetitions=10): the figure takes the fastest run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "Ratio.h"
#include "engine/Display.h"
#include "engine/Renderer.h"
#include "game/Fx.h"
#include "game/fx/FxChipper.h"
#include "game/fx/LaserFx.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicParticle.h"
#include "game/stage/StGame.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "world/MapSettings.h"

namespace {
using namespace engine;

constexpr int kClips = 1000, kRays = 30, kBurst = 341;

struct Scene {
  std::shared_ptr<Stage> stage;
  std::shared_ptr<game::StGame> root;
};

Scene& TheScene() {
  static Scene s = [] {
    Scene sc;
    ::GMS::screenX = 1920;
    ::GMS::screenY = 1080;
    ::GMS::GAME_SCALE = 2;
    world::MapSettings::BACKGROUND_TYPE = "color";
    game::StGame::flashAtlas = std::make_unique<game::FlashSprite>(false, game::AtlasSources{});
    auto& sheet = *game::StGame::flashAtlas;
    sheet.Place(Picture(64, 64, {20, 30, 40, 255}), "backstage");
    for (int f = 0; f < 8; ++f) {
      sheet.Place(Picture(24, 24, {250, 200, 50, 255}), "fx_boom_0" + std::to_string(f));
      sheet.Place(Picture(16, 6, {120, 200, 250, 255}), "fx_beam_0" + std::to_string(f));
    }
    sheet.Place(Picture(2, 2, {120, 90, 60, 255}), "pt_wood");
    sc.stage = Stage::Create(1920, 1080, 0x101010);
    sc.root = game::StGame::Create();
    sc.stage->AddChild(sc.root);
    sc.root->Start();
    auto beam = std::make_shared<game::Fx>();
    beam->name = "beam";
    beam->w = 16;
    game::Fx::list["beam"] = beam;
    game::FxChipper::AddParticalType("wood");
    ::PlayerData::GRAFICS = 1;
    game::LogicParticle::Set();
    game::Logic::live_rec = {0, 0, 960, 540};
    // The live clips: long effects that loop for the length of the run.
    for (int i = 0; i < kClips; ++i) {
      auto clip = game::StGame::DrawMC("fx_boom", 15, 6, 12, 12);
      clip->x = static_cast<float>((i * 37) % 960);
      clip->y = static_cast<float>((i * 53) % 540);
    }
    return sc;
  }();
  return s;
}

void BM_EffectsFrame(benchmark::State& state) {
  Scene& sc = TheScene();
  RenderBatch batch;
  Sprite* fx = game::StGame::Layer(6);
  while (game::LogicParticle::PARTICALS.size() < 350)
    game::FxChipper::PlaceChipSharp("#CHP_wood", game::Point{480, 100}, std::nullopt, 1);
  for (auto _ : state) {
    // A large body dies into a full list; the pass moves them and the trim cuts back.
    game::FxChipper::PlaceChipSharp("#CHP_wood", std::nullopt, game::Rectangle{400, 100, 32, 32}, kBurst);
    game::LogicParticle::Frame();
    const int beforeRays = fx->NumChildren();
    for (int r = 0; r < kRays; ++r)
      game::LaserFx::FxRay({10.0 + r * 30, 0}, {10.0 + r * 30 + 600, 800}, "beam", "", "", true);
    sc.stage->juggler.AdvanceTime(1.0 / 60);
    batch.Clear();
    sc.stage->Render(batch, Matrix{}, 1);
    benchmark::DoNotOptimize(batch.vertices.data());
    state.PauseTiming();
    // The ray copies would pile up over the run: take this frame's off again.
    while (fx->NumChildren() > beforeRays) fx->RemoveChildAt(fx->NumChildren() - 1, true);
    if (game::LogicParticle::PARTICALS.size() < 349) state.SkipWithError("the trim left too few");
    state.ResumeTiming();
  }
  state.counters["quads"] = batch.quads;
  state.counters["particles"] = static_cast<double>(game::LogicParticle::PARTICALS.size());
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", bench::Min);

// The frame's budget at 60 frames a second, as a benchmark of fixed time.
void BM_FrameBudget(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(1.0 / 60);
}
BENCHMARK(BM_FrameBudget)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", bench::Min);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"effects", "BM_EffectsFrame", "BM_FrameBudget", 0.06}});
}
