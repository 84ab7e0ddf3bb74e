#pragma once
// Drawing: the display tree is flattened into one vertex array with batches that share a
// texture; a renderer sends the batches to the GPU (SDL) or drops them (null).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Display.h"

namespace engine {

// Same layout as SDL_Vertex, so the array goes to SDL_RenderGeometry as it is.
struct Vertex {
  float x, y;
  uint8_t r, g, b, a;
  float u, v;  // normalised to the root texture
};

// A growable array of plain values for the frame's vertices and indices. Unlike std::vector
// it does not zero what it grows, and Grow() is a single bounds check: AddQuad writes every
// element it asks for.
template <class T>
class FrameArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  FrameArray() = default;
  FrameArray(const FrameArray& o) { *this = o; }
  FrameArray& operator=(const FrameArray& o) {
    if (this != &o) {
      resize(o.size_);
      if (o.size_) std::memcpy(data_.get(), o.data_.get(), o.size_ * sizeof(T));
    }
    return *this;
  }
  FrameArray(FrameArray&&) noexcept = default;
  FrameArray& operator=(FrameArray&&) noexcept = default;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return capacity_; }
  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& back() { return data_[size_ - 1]; }
  void clear() { size_ = 0; }  // keeps the memory for the next frame
  void reserve(size_t n) {
    if (n <= capacity_) return;
    std::unique_ptr<T[]> bigger(new T[n]);
    if (size_) std::memcpy(bigger.get(), data_.get(), size_ * sizeof(T));
    data_ = std::move(bigger);
    capacity_ = n;
  }
  void resize(size_t n) {
    if (n > capacity_) reserve(std::max(n, capacity_ * 2));
    size_ = n;
  }
  // Room for n more elements at the end; their values are left for the caller to write.
  T* Grow(size_t n) {
    if (size_ + n > capacity_) [[unlikely]]
      MakeRoom(n);
    T* p = data_.get() + size_;
    size_ += n;
    return p;
  }
  void push_back(const T& v) { *Grow(1) = v; }

 private:
  [[gnu::noinline, gnu::cold]] void MakeRoom(size_t n) {
    reserve(std::max<size_t>(size_ + n, std::max<size_t>(256, capacity_ * 2)));
  }
  std::unique_ptr<T[]> data_;
  size_t size_ = 0, capacity_ = 0;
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
  [[gnu::always_inline]] inline void AddQuad(const Matrix& m, float w, float h, Rgb color, float alpha,
                                             const Texture* texture, const Rect& uvPixels = {});
  // The same with the corners already normalised to the root texture: u0, v0, u1, v1.
  [[gnu::always_inline]] inline void AddQuadUv(const Matrix& m, float w, float h, Rgb color, float alpha,
                                               const Texture* texture, const float uv[4]);
  // The same with the colour already packed by PackColor.
  [[gnu::always_inline]] inline void AddQuadPacked(const Matrix& m, float w, float h, uint32_t rgba,
                                                   const Texture* texture, const float uv[4]);
  // A colour and alpha as the vertex's four bytes r, g, b, a in memory order, in one word.
  static uint32_t PackColor(Rgb color, float alpha) {
    const uint32_t a8 = alpha >= 1 ? 255u : alpha <= 0 ? 0u : static_cast<uint32_t>(alpha * 255.f + 0.5f);
    if constexpr (std::endian::native == std::endian::little)
      return ((color >> 16) & 0xFF) | (color & 0xFF00) | ((color & 0xFF) << 16) | (a8 << 24);
    else
      return ((color & 0xFFFFFF) << 8) | a8;
  }
  FrameArray<Vertex> vertices;
  FrameArray<int> indices;
  std::vector<DrawCommand> commands;
  int quads = 0;

 private:
  [[gnu::noinline]] void NewCommand(const Texture* texture, int firstIndex);
  const Texture* lastTexture_ = nullptr;  // of commands.back()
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
  // The largest texture the renderer can hold, in pixels a side (0: no known limit).
  virtual int MaxTextureWidth() const { return 0; }
  virtual int MaxTextureHeight() const { return 0; }
  // Statistics of the last frame.
  virtual int LastDrawCalls() const = 0;
  virtual int LastQuads() const = 0;
};

// Builds the frame's batch of a native stage: the stages, then, when a stage shows its
// statistics, a small box with the draw calls and quads of the previous frame.
void BuildFrameBatch(const NativeStage& stage, RenderBatch& batch, int lastDrawCalls, int lastQuads);

// The SDL renderer (engine/sdl/SdlRenderer.cpp) on a window (window = SDL_Window*), or a software renderer on
// an offscreen surface of the given size when window is null (the headless driver's screenshots). Null when
// SDL cannot make one.
std::unique_ptr<Renderer> CreateSdlRenderer(void* window, int width, int height);

// ---------------------------------------------------------------- inline

inline void RenderBatch::AddQuad(const Matrix& m, float w, float h, Rgb color, float alpha,
                                 const Texture* texture, const Rect& uvPixels) {
  float uv[4] = {0, 0, 0, 0};
  if (texture) {
    const float iw = texture->InvWidth(), ih = texture->InvHeight();
    uv[0] = uvPixels.x * iw;
    uv[1] = uvPixels.y * ih;
    uv[2] = (uvPixels.x + uvPixels.width) * iw;
    uv[3] = (uvPixels.y + uvPixels.height) * ih;
  }
  AddQuadUv(m, w, h, color, alpha, texture, uv);
}

inline void RenderBatch::AddQuadUv(const Matrix& m, float w, float h, Rgb color, float alpha,
                                   const Texture* texture, const float uv[4]) {
  AddQuadPacked(m, w, h, PackColor(color, alpha), texture, uv);
}

inline void RenderBatch::AddQuadPacked(const Matrix& m, float w, float h, uint32_t rgba,
                                       const Texture* texture, const float uv[4]) {
  // Bookkeeping first, stores last: the vertex stores may alias anything, and the arrays' own
  // fields would have to be read again after them.
  const int i0 = static_cast<int>(vertices.size());
  const size_t first = indices.size();
  if (!commands.empty() && lastTexture_ == texture) [[likely]]
    commands.back().indexCount += 6;
  else
    NewCommand(texture, static_cast<int>(first));
  ++quads;
  Vertex* v = vertices.Grow(4);
  int* ix = indices.Grow(6);

  const float u0 = uv[0], v0 = uv[1], u1 = uv[2], v1 = uv[3];
  const float wx = m.a * w, wy = m.b * w, hx = m.c * h, hy = m.d * h;
  // Split along the top-left to bottom-right diagonal: SDL's software renderer recognises
  // this pair as a rectangle and copies it texel-exact instead of rasterising triangles.
  ix[0] = i0;
  ix[1] = i0 + 1;
  ix[2] = i0 + 3;
  ix[3] = i0;
  ix[4] = i0 + 3;
  ix[5] = i0 + 2;
  auto put = [rgba](Vertex& out, float x, float y, float u, float t) {
    out.x = x;
    out.y = y;
    std::memcpy(&out.r, &rgba, 4);
    out.u = u;
    out.v = t;
  };
  put(v[0], m.tx, m.ty, u0, v0);
  put(v[1], m.tx + wx, m.ty + wy, u1, v0);
  put(v[2], m.tx + hx, m.ty + hy, u0, v1);
  put(v[3], m.tx + wx + hx, m.ty + wy + hy, u1, v1);
}

}  // namespace engine
