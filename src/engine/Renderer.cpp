// The frame batch, the statistics box and the renderer that draws nothing.
#include "engine/Renderer.h"

#include <string>

namespace engine {
namespace {

// 3 x 5 digits, one bit a pixel, rows top to bottom, left pixel highest.
constexpr uint16_t kDigits[10] = {
    0b111'101'101'101'111, 0b010'110'010'010'111, 0b111'001'111'100'111, 0b111'001'111'001'111,
    0b101'101'111'001'001, 0b111'100'111'001'111, 0b111'100'111'101'111, 0b111'001'001'001'001,
    0b111'101'111'101'111, 0b111'101'111'001'111,
};

bool WantsStats(const NativeStage& stage) {
  if (stage.showStats) return true;
  for (const auto& s : stage.GpuStages())
    if (s->showStats && s->visible) return true;
  return false;
}

// Draw calls and quads of the last frame as two numbers in a small dark box, top left.
void AddStatsBox(RenderBatch& batch, int drawCalls, int quads) {
  constexpr float kPixel = 2, kMargin = 4;
  const std::string text = std::to_string(drawCalls) + " " + std::to_string(quads);
  const float width = (static_cast<float>(text.size()) * 4 + 1) * kPixel, height = 7 * kPixel;
  batch.AddQuad({1, 0, 0, 1, kMargin, kMargin}, width, height, 0x000000, 0.7f, nullptr);
  float penX = kMargin + kPixel;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      uint16_t bits = kDigits[c - '0'];
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (bits & (1u << (14 - row * 3 - col)))
            batch.AddQuad({1, 0, 0, 1, penX + col * kPixel, kMargin + kPixel + row * kPixel}, kPixel, kPixel,
                          0xFFFFFF, 1, nullptr);
    }
    penX += 4 * kPixel;
  }
}
}  // namespace

void RenderBatch::NewCommand(const Texture* texture, int firstIndex) {
  commands.push_back({texture, firstIndex, 6});
  lastTexture_ = texture;
}

void RenderBatch::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
  quads = 0;
}

void BuildFrameBatch(const NativeStage& stage, RenderBatch& batch, int lastDrawCalls, int lastQuads) {
  batch.Clear();
  stage.Render(batch, Matrix{}, 1);
  if (WantsStats(stage)) AddStatsBox(batch, lastDrawCalls, lastQuads);
}

}  // namespace engine
