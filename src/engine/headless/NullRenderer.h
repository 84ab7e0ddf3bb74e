#pragma once
// The headless renderer: builds the frame's batch as the real one would (so tests can read
// what would be drawn) and draws nothing.
#include "engine/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
 public:
  void Render(const NativeStage& stage) override;
  bool ReadPixels(Picture&) override { return false; }
  void Resize(int, int) override {}
  // A limit to report, as a GPU would (tests of oversized pictures).
  int maxTextureWidth = 0, maxTextureHeight = 0;
  int MaxTextureWidth() const override { return maxTextureWidth; }
  int MaxTextureHeight() const override { return maxTextureHeight; }
  int LastDrawCalls() const override { return static_cast<int>(batch_.commands.size()); }
  int LastQuads() const override { return batch_.quads; }
  const RenderBatch& Batch() const { return batch_; }

 private:
  RenderBatch batch_;
};

}  // namespace engine
