// Building the frame batch: the display tree's walk against a plain loop that fills the same
// vertex array. The walk should cost at most twice the plain loop; the ratio printed at the end
// compares the fastest of interleaved repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

#include "BareQuad.h"
#include "Ratio.h"
#include "engine/Display.h"
#include "engine/Renderer.h"

namespace {
using namespace engine;

constexpr int kLayers = 4, kGroups = 5, kPerGroup = 1000;
constexpr int kImages = kLayers * kGroups * kPerGroup;  // 20,000

struct Scene {
  TexturePtr sheet;
  std::unique_ptr<TextureAtlas> atlas;
  std::shared_ptr<Stage> stage;
  // The same images as plain data for the direct loop.
  struct Plain {
    int group;
    float x, y, w, h;
    Rect uv;
  };
  std::vector<Matrix> groupMatrices;
  std::vector<Plain> plain;
};

Scene& TheScene() {
  static Scene s = [] {
    Scene sc;
    sc.sheet = Texture::FromPicture(Picture(256, 256, {200, 100, 50, 255}));
    sc.atlas = std::make_unique<TextureAtlas>(sc.sheet);
    for (int i = 0; i < 64; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "tile_%02d", i);
      sc.atlas->AddRegion(name, {static_cast<float>(i % 16) * 16, static_cast<float>(i / 16) * 16, 16, 16});
    }
    std::vector<TexturePtr> regions = sc.atlas->GetTextures("tile_");
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(0, 1280), py(0, 720);
    sc.stage = Stage::Create(1280, 720);
    for (int l = 0; l < kLayers; ++l) {
      auto layer = Sprite::Create();
      layer->scaleX = layer->scaleY = l == 0 ? 1.f : 2.f;
      layer->x = static_cast<float>(-l * 8);
      sc.stage->AddChild(layer);
      for (int g = 0; g < kGroups; ++g) {
        auto group = Sprite::Create();
        group->x = static_cast<float>(g * 3);
        group->y = static_cast<float>(g * 2);
        layer->AddChild(group);
        sc.groupMatrices.push_back(layer->TransformationMatrix() * group->TransformationMatrix());
        for (int i = 0; i < kPerGroup; ++i) {
          const TexturePtr& t = regions[static_cast<size_t>(i) % regions.size()];
          auto img = Image::Create(t);
          img->x = px(rng);
          img->y = py(rng);
          group->AddChild(img);
          sc.plain.push_back({static_cast<int>(sc.groupMatrices.size()) - 1, img->x, img->y, t->Width(),
                              t->Height(), t->Frame()});
        }
      }
    }
    return sc;
  }();
  return s;
}

void BM_TreeBatch(benchmark::State& state) {
  Scene& sc = TheScene();
  RenderBatch batch;
  for (auto _ : state) {
    batch.Clear();
    sc.stage->Render(batch, Matrix{}, 1);
    benchmark::DoNotOptimize(batch.vertices.data());
  }
  if (batch.quads != kImages + 1 || batch.commands.size() != 2) state.SkipWithError("unexpected batch");
  state.counters["per_image"] = benchmark::Counter(
      kImages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TreeBatch)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ComputeStatistics("min", bench::Min);

// The same vertices and indices written by one loop over plain data: no tree, no calls.
void BM_DirectFill(benchmark::State& state) {
  Scene& sc = TheScene();
  // The batch's own array types, so both fill the same kind of memory.
  FrameArray<Vertex> vertices;
  FrameArray<int> indices;
  const float iw = 1.f / static_cast<float>(sc.sheet->RootPicture().Width());
  const float ih = 1.f / static_cast<float>(sc.sheet->RootPicture().Height());
  for (auto _ : state) {
    vertices.clear();
    indices.clear();
    vertices.resize(static_cast<size_t>(kImages + 1) * 4);
    indices.resize(static_cast<size_t>(kImages + 1) * 6);
    Vertex* v = vertices.data();
    int* ix = indices.data();
    // The stage's own colour quad, as the tree draws it.
    v[0] = {0, 0, 0, 0, 0, 255, 0, 0};
    v[1] = {1280, 0, 0, 0, 0, 255, 0, 0};
    v[2] = {0, 720, 0, 0, 0, 255, 0, 0};
    v[3] = {1280, 720, 0, 0, 0, 255, 0, 0};
    static constexpr int kQuadIndices[6] = {0, 1, 3, 0, 3, 2};
    for (int k = 0; k < 6; ++k) ix[k] = kQuadIndices[k];
    int base = 4;
    v += 4;
    ix += 6;
    for (const Scene::Plain& p : sc.plain) {
      const Matrix& g = sc.groupMatrices[static_cast<size_t>(p.group)];
      Matrix m = g * Matrix{1, 0, 0, 1, p.x, p.y};
      bench::WriteBareQuad(v, ix, base, m, p.w, p.h, p.uv, iw, ih);
    }
    benchmark::DoNotOptimize(vertices.data());
    benchmark::DoNotOptimize(indices.data());
  }
  state.counters["per_image"] = benchmark::Counter(
      kImages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DirectFill)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ComputeStatistics("min", bench::Min);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"DrawBatch", "BM_TreeBatch", "BM_DirectFill", 2}});
}
