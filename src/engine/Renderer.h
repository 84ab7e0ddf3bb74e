#pragma once
// Drawing: the display tree is flattened into one vertex array with batches that share a
// texture; a renderer sends the batches to the GPU (SDL) or drops them (null).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Display.h"

namespace engine {

// Same layout as SDL_Vertex, so the array goes to SDL_RenderGeometry as it is.
struct Vertex {
  float x, y;
  uint8_t r, g, b, a;
  float u, v;
};

struct DrawCommand {
  const Texture* texture = nullptr;  // the root texture; null for plain colour
  int firstIndex = 0;
  int indexCount = 0;
};

class RenderBatch {
 public:
  void Clear();
  // Adds a quad with corners (0,0)-(w,h) transformed by m; texture region in root pixels.
  void AddQuad(const Matrix& m, float w, float h, Rgb color, float alpha, const Texture* texture,
               Rect uvPixels = {});
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::vector<DrawCommand> commands;
  int quads = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the whole native stage: its colour, the GPU stages, then the native objects.
  virtual void Render(const NativeStage& stage) = 0;
  // The last frame as a picture (false when the renderer cannot read back).
  virtual bool ReadPixels(Picture& out) = 0;
  // The size the stage is drawn at changed.
  virtual void Resize(int width, int height) = 0;
  // Statistics of the last frame.
  virtual int LastDrawCalls() const = 0;
  virtual int LastQuads() const = 0;
  // Shows the frame drawn by Render on the window; nothing for offscreen renderers or ones that
  // present inside Render.
  virtual void Present() {}
  // The graphics context was lost (render targets or the device reset): every texture must be
  // uploaded again from its CPU picture before the next frame.
  virtual void OnContextLost() {}
};

// Builds the batch each frame and draws nothing.
class NullRenderer : public Renderer {
 public:
  void Render(const NativeStage& stage) override;
  bool ReadPixels(Picture&) override { return false; }
  void Resize(int, int) override {}
  int LastDrawCalls() const override { return static_cast<int>(batch_.commands.size()); }
  int LastQuads() const override { return batch_.quads; }
  const RenderBatch& Batch() const { return batch_; }

 private:
  RenderBatch batch_;
};

// SDL renderer on a window (window = SDL_Window*), or a software renderer on an offscreen
// surface of the given size when window is null (the headless driver's screenshots).
std::unique_ptr<Renderer> CreateSdlRenderer(void* window, int width, int height);

}  // namespace engine
