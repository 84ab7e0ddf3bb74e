// The SDL_Renderer backend: one SDL texture per root texture, uploaded when first drawn and
// again when its picture changes or the context was lost; one SDL_RenderGeometry a command.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "engine/Renderer.h"
#include "engine/Trace.h"

namespace engine {

// Draw hands the engine's vertices to SDL by a pointer cast without converting them, so size and
// field offsets must match; a change to Vertex that breaks this stops the build here.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// Draws in one of two modes: into a window, with surface_ null, or into its own memory surface
// through a software renderer, with window_ null. It owns the renderer, the surface and the cached
// textures, but not the window. The last batch is kept so that the frame can be drawn again for
// reading back.
class SdlRenderer final : public Renderer {
 public:
  SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
      : window_(window), renderer_(renderer), surface_(surface), width_(width), height_(height) {
    SDL_RendererInfo info{};
    // When the query fails the limits stay 0, which Upload takes as no known limit.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
      maxTextureWidth_ = info.max_texture_width;
      maxTextureHeight_ = info.max_texture_height;
      software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
  }

  ~SdlRenderer() override {
    // Textures belong to the renderer, so they go before it; the surface goes last because the
    // software renderer draws into it.
    DropTextures();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  void Render(const NativeStage& stage) override {
    BuildFrameBatch(stage, batch_, lastDrawCalls_, lastQuads_);
    clearColor_ = stage.color;
    // The roots of this frame stay alive until the next one, so the frame can be drawn again.
    held_.clear();
    // Commands hold plain pointers, so shared owners are collected here. Only a repeat of the
    // previous texture is skipped: A, A, B, A is held as A, B, A, which costs an extra reference
    // and nothing else.
    for (const DrawCommand& c : batch_.commands)
      if (c.texture && (held_.empty() || held_.back().get() != c.texture))
        if (auto t = c.texture->weak_from_this().lock()) held_.push_back(std::move(t));
    lastDrawCalls_ = Draw(batch_, clearColor_);
    lastQuads_ = batch_.quads;
    if (window_) SDL_RenderPresent(renderer_);
    // The cache is swept on every 60th frame, so the GPU copy of a dead texture can outlive it for
    // a while.
    if (++frames_ % 60 == 0) SweepTextures();
  }

  bool ReadPixels(Picture& out) override {
    // A presented window buffer is undefined afterwards: draw the last frame again to read it.
    if (window_) Draw(batch_, clearColor_);
    return Read(out);
  }

  bool Snapshot(const Stage& stage, Picture& out) override {
    RenderBatch b;
    stage.Render(b, Matrix{}, 1);
    // The snapshot overwrites the render target but leaves batch_ and the frame counters alone. In
    // a window it is not presented, and ReadPixels redraws the frame before it reads.
    Draw(b, stage.color);
    bool ok = Read(out);
    if (!window_) Draw(batch_, clearColor_);  // the offscreen surface holds the frame again
    return ok;
  }

  void Resize(int width, int height) override {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (window_) return;  // the window's renderer follows the window
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The new surface and renderer are both made before the old ones are given up, so after a
    // failure there is still something to draw with.
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
      if (s) SDL_FreeSurface(s);
      Trace(std::string("[RENDERER] cannot resize the offscreen surface: ") + SDL_GetError());
      return;
    }
    DropTextures();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    surface_ = s;
    renderer_ = r;
  }

  // Only the GPU copies are dropped; the next Draw finds the cache empty and uploads from the
  // pictures again.
  void OnContextLost() override { DropTextures(); }

  int LastDrawCalls() const override { return lastDrawCalls_; }
  int LastQuads() const override { return lastQuads_; }
  int MaxTextureWidth() const override { return maxTextureWidth_; }
  int MaxTextureHeight() const override { return maxTextureHeight_; }

 private:
  // The version tells whether the picture has changed since the upload. The weak owner lets
  // SweepTextures notice a dead texture without keeping it alive.
  struct Cached {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    std::weak_ptr<const Texture> owner;
  };

  int Draw(const RenderBatch& b, Rgb clear) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The colour is packed as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66 and blue 0x99, always
    // opaque.
    SDL_SetRenderDrawColor(renderer_, static_cast<uint8_t>(clear >> 16), static_cast<uint8_t>(clear >> 8),
                           static_cast<uint8_t>(clear), 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // colour-only geometry blends by this
    const Vertex* source = b.vertices.data();
    if (software_) {
      // The reordering works on a copy, so batch_ keeps its original corners for a later redraw.
      scratch_ = b.vertices;
      UnmirrorQuads(scratch_);
      source = scratch_.data();
    }
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(source);
    const int count = static_cast<int>(b.vertices.size());
    int calls = 0;
    for (const DrawCommand& c : b.commands) {
      SDL_Texture* t = nullptr;
      // A command without a texture is drawn in its vertex colours. One whose texture cannot be
      // uploaded is skipped and not counted, and the rest of the frame still appears.
      if (c.texture && !(t = Upload(*c.texture))) continue;
      SDL_RenderGeometry(renderer_, t, vertices, count, b.indices.data() + c.firstIndex, c.indexCount);
      ++calls;
    }
    return calls;
  }

  // SDL's software renderer copies a quad texel-exact only when its corners run left to right
  // and top to bottom on screen; a mirrored quad otherwise goes through its triangle
  // rasteriser, which samples a texel off. The corners are reordered, the picture stays mirrored.
  static void UnmirrorQuads(FrameArray<Vertex>& v) {
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
      Vertex* c = v.data() + q;
      // Four vertices make a quad in the order top left, top right, bottom left, bottom right.
      // Rotated or skewed quads fail this test and stay as they are.
      bool axisAligned = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[2].x && c[1].x == c[3].x;
      if (!axisAligned) continue;
      // With left corners at x 50 and right ones at x 10, both rows swap and x runs from 10 to 50.
      // Whole vertices move, so each screen corner keeps its texture coordinates and colour.
      if (c[1].x < c[0].x) {
        std::swap(c[0], c[1]);
        std::swap(c[2], c[3]);
      }
      if (c[2].y < c[0].y) {
        std::swap(c[0], c[2]);
        std::swap(c[1], c[3]);
      }
    }
  }

  SDL_Texture* Upload(const Texture& root) {
    // Creates an empty entry on first use. If no texture can be made the entry stays null, so the
    // version test fails and the next draw tries again.
    Cached& e = cache_[root.Uid()];
    if (e.texture && e.version == root.Version()) return e.texture;
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.version = root.Version();
    e.owner = root.weak_from_this();
    const Picture& p = root.RootPicture();
    if (root.Disposed() || p.Empty()) return nullptr;
    // Exceeding the limit is only traced; the creation below is still tried and decides the
    // outcome. A limit of 0 skips the check.
    if ((maxTextureWidth_ && p.Width() > maxTextureWidth_) ||
        (maxTextureHeight_ && p.Height() > maxTextureHeight_))
      Trace("[RENDERER] texture " + std::to_string(p.Width()) + "x" + std::to_string(p.Height()) +
            " is larger than the GPU allows (" + std::to_string(maxTextureWidth_) + "x" +
            std::to_string(maxTextureHeight_) + ")");
    e.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.Width(), p.Height());
    if (!e.texture) {
      Trace(std::string("[RENDERER] cannot make a texture: ") + SDL_GetError());
      return nullptr;
    }
    // The last argument is the length of a row in bytes, at four bytes a pixel: 640 pixels make
    // 2560.
    SDL_UpdateTexture(e.texture, nullptr, p.Data(), p.Width() * 4);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
    return e.texture;
  }

  // Frees the GPU copies of textures that are gone or disposed.
  void SweepTextures() {
    for (auto it = cache_.begin(); it != cache_.end();) {
      auto owner = it->second.owner.lock();
      if (owner && !owner->Disposed()) {
        ++it;
        continue;
      }
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      // erase returns the next entry, so the loop must not advance the iterator itself.
      it = cache_.erase(it);
    }
  }

  void DropTextures() {
    for (auto& [uid, e] : cache_)
      if (e.texture) SDL_DestroyTexture(e.texture);
    cache_.clear();
  }

  bool Read(Picture& out) {
    int w = 0, h = 0;
    // The size comes from the renderer, not from width_ and height_, because a window's output can
    // differ from them. The picture is filled locally and moved out at the end, so a failed read
    // leaves the caller's picture untouched.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    Picture p(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, p.Data(), w * 4) != 0) {
      Trace(std::string("[RENDERER] cannot read the frame back: ") + SDL_GetError());
      return false;
    }
    out = std::move(p);
    return true;
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  int width_, height_;
  int maxTextureWidth_ = 0, maxTextureHeight_ = 0;
  bool software_ = false;
  RenderBatch batch_;
  FrameArray<Vertex> scratch_;
  std::vector<std::shared_ptr<const Texture>> held_;
  std::unordered_map<uint64_t, Cached> cache_;
  Rgb clearColor_ = 0;
  int lastDrawCalls_ = 0, lastQuads_ = 0;
  uint64_t frames_ = 0;
};
}  // namespace

// A null window selects the offscreen mode. Returns null when no renderer can be made, so callers
// must check; on success the result owns the SDL renderer and any surface.
std::unique_ptr<Renderer> CreateSdlRenderer(void* window, int width, int height) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  width = std::max(1, width);
  height = std::max(1, height);
  if (window) {
    auto* w = static_cast<SDL_Window*>(window);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (!r) {
      Trace(std::string("[RENDERER] no accelerated renderer (") + SDL_GetError() + "), using software");
      r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
      Trace(std::string("[RENDERER] cannot make a renderer: ") + SDL_GetError());
      return nullptr;
    }
    return std::make_unique<SdlRenderer>(w, r, nullptr, width, height);
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
  if (!r) {
    Trace(std::string("[RENDERER] cannot make the offscreen renderer: ") + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(nullptr, r, s, width, height);
}

}  // namespace engine
