// A frame of play on the game stage: a 1920 x 1080 screen at zoom 2 with three full layers of
// cells and 300 running bodies, the animation clock advanced and the frame's batch built, against
// a plain loop that fills the same quads (bench/batch.cpp's baseline). The stage should cost at
// most 1.5 times the plain loop and draw with at most two commands (the stage colour, the atlas).
// The ratio compares the fastest of interleaved repetitions of the two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "BareQuad.h"
#include "GameScene.h"
#include "Ratio.h"
#include "engine/Display.h"
#include "engine/Renderer.h"
#include "game/stage/StGame.h"
#include "shell/GMS.h"
#include "world/MapSettings.h"

namespace {
using namespace bench;
using namespace engine;
using Scene = GameScene;

Scene& TheScene() {
  static Scene s = [] {
    Scene sc;
    ::GMS::screenX = kScreenW;
    ::GMS::screenY = kScreenH;
    ::GMS::GAME_SCALE = kZoom;
    world::MapSettings::BACKGROUND_TYPE = "color";
    game::StGame::flashAtlas = std::make_unique<game::FlashSprite>(false, game::AtlasSources{});
    auto& sheet = *game::StGame::flashAtlas;
    PlaceSceneArt(sheet);
    sc.stage = Stage::Create(kScreenW, kScreenH, 0x101010);
    sc.root = game::StGame::Create();
    sc.stage->AddChild(sc.root);
    sc.root->Start();
    FillScene(sc);
    return sc;
  }();
  return s;
}

void BM_StageFrame(benchmark::State& state) {
  Scene& sc = TheScene();
  RenderBatch batch;
  for (auto _ : state) {
    sc.stage->juggler.AdvanceTime(1.0 / 60);
    batch.Clear();
    sc.stage->Render(batch, Matrix{}, 1);
    benchmark::DoNotOptimize(batch.vertices.data());
  }
  state.counters["quads"] = batch.quads;
  state.counters["commands"] = static_cast<double>(batch.commands.size());
  if (batch.commands.size() > 2) state.SkipWithError("more than two draw commands");
}
BENCHMARK(BM_StageFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ComputeStatistics("min", bench::Min);

// The same quads written by one loop over plain data, by bench/batch.cpp's method: each quad's
// parent transform times its own, its size and its source rectangle, nothing else.
void BM_BareBatch(benchmark::State& state) {
  Scene& sc = TheScene();
  struct Plain {
    int parent;
    Matrix local;
    float w, h;
    Rect uv;
  };
  std::vector<Matrix> parents;
  std::vector<Plain> plain;
  const Matrix game = sc.root->TransformationMatrix() * game::StGame::_game->TransformationMatrix();
  for (int z = 0; z < game::StGame::kLayers; ++z) {
    Sprite* layer = game::StGame::Layer(z);
    parents.push_back(game * layer->TransformationMatrix());
    for (const DisplayPtr& child : layer->Children())
      if (auto* image = dynamic_cast<Image*>(child.get()); image && image->GetTexture())
        plain.push_back({z, image->TransformationMatrix(), image->GetTexture()->Width(),
                         image->GetTexture()->Height(), image->GetTexture()->Frame()});
  }
  const size_t quads = plain.size() + 2;  // and the stage colour and the background
  const Texture& sheet = *game::StGame::atlas->Texture();
  const float iw = sheet.InvWidth(), ih = sheet.InvHeight();
  FrameArray<Vertex> vertices;
  FrameArray<int> indices;
  for (auto _ : state) {
    vertices.clear();
    indices.clear();
    vertices.resize(quads * 4);
    indices.resize(quads * 6);
    Vertex* v = vertices.data() + 8;
    int* ix = indices.data() + 12;
    int base = 8;
    for (const Plain& p : plain) {
      Matrix m = parents[static_cast<size_t>(p.parent)] * p.local;
      bench::WriteBareQuad(v, ix, base, m, p.w, p.h, p.uv, iw, ih);
    }
    benchmark::DoNotOptimize(vertices.data());
    benchmark::DoNotOptimize(indices.data());
  }
  state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_BareBatch)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ComputeStatistics("min", bench::Min);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"stage", "BM_StageFrame", "BM_BareBatch", 1.5}});
}
