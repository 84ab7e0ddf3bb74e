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
  float u, v;  // normalised to the root texture
};

struct DrawCommand {
  const Texture* texture = nullptr;  // the root texture; null for plain colour
  int firstIndex = 0;
  int indexCount = 0;
};

class RenderBatch {
 public:
  // Empties the arrays and keeps their memory for the next frame.
  void Clear();
  // Adds a quad with corners (0,0)-(w,h) transformed by m; texture region in root pixels.
  // Consecutive quads of one root texture (or of plain colour) share a command.
  inline void AddQuad(const Matrix& m, float w, float h, Rgb color, float alpha, const Texture* texture,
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
  // Draws one stage alone (its colour and its tree, no overlays) and reads it back at once:
  // screenshots of the GPU stage. False when the renderer cannot read back.
  virtual bool Snapshot(const Stage&, Picture&) { return false; }
  // The size the stage is drawn at changed.
  virtual void Resize(int width, int height) = 0;
  // The graphics context was lost or reset (SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET):
  // every texture is uploaded again from its CPU picture when next drawn.
  virtual void OnContextLost() {}
  // Statistics of the last frame.
  virtual int LastDrawCalls() const = 0;
  virtual int LastQuads() const = 0;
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

// Builds the frame's batch of a native stage: the stages, then, when a stage shows its
// statistics, a small box with the draw calls and quads of the previous frame.
void BuildFrameBatch(const NativeStage& stage, RenderBatch& batch, int lastDrawCalls, int lastQuads);

// SDL renderer on a window (window = SDL_Window*), or a software renderer on an offscreen
// surface of the given size when window is null (the headless driver's screenshots).
// Null when SDL cannot make one.
std::unique_ptr<Renderer> CreateSdlRenderer(void* window, int width, int height);

// ---------------------------------------------------------------- inline

inline void RenderBatch::AddQuad(const Matrix& m, float w, float h, Rgb color, float alpha,
                                 const Texture* texture, Rect uvPixels) {
  const int base = static_cast<int>(vertices.size());
  const uint8_t r = static_cast<uint8_t>(color >> 16), g = static_cast<uint8_t>(color >> 8),
                b = static_cast<uint8_t>(color);
  const float af = alpha <= 0 ? 0.f : alpha >= 1 ? 255.f : alpha * 255.f + 0.5f;
  const uint8_t a = static_cast<uint8_t>(af);
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  if (texture) {
    const Picture& p = texture->RootPicture();
    const float iw = p.Width() > 0 ? 1.f / p.Width() : 0.f, ih = p.Height() > 0 ? 1.f / p.Height() : 0.f;
    u0 = uvPixels.x * iw;
    v0 = uvPixels.y * ih;
    u1 = (uvPixels.x + uvPixels.width) * iw;
    v1 = (uvPixels.y + uvPixels.height) * ih;
  }
  const float wx = m.a * w, wy = m.b * w, hx = m.c * h, hy = m.d * h;
  vertices.resize(vertices.size() + 4);
  Vertex* v = vertices.data() + base;
  v[0] = {m.tx, m.ty, r, g, b, a, u0, v0};
  v[1] = {m.tx + wx, m.ty + wy, r, g, b, a, u1, v0};
  v[2] = {m.tx + hx, m.ty + hy, r, g, b, a, u0, v1};
  v[3] = {m.tx + wx + hx, m.ty + wy + hy, r, g, b, a, u1, v1};
  const size_t first = indices.size();
  indices.resize(first + 6);
  int* ix = indices.data() + first;
  // Split along the top-left to bottom-right diagonal: SDL's software renderer recognises
  // this pair as a rectangle and copies it texel-exact instead of rasterising triangles.
  ix[0] = base;
  ix[1] = base + 1;
  ix[2] = base + 3;
  ix[3] = base;
  ix[4] = base + 3;
  ix[5] = base + 2;
  if (!commands.empty() && commands.back().texture == texture)
    commands.back().indexCount += 6;
  else
    commands.push_back({texture, static_cast<int>(first), 6});
  ++quads;
}

}  // namespace engine
