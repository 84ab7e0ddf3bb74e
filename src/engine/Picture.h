#pragma once
// CPU pictures: straight-alpha RGBA, 8 bits a channel, rows top to bottom.
// Usable without a display (tile images, atlas packing, movie rasterising, screenshots).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

// The pixel store's allocator: it leaves new pixels unwritten, so that a picture is filled in
// one pass of its own (a plain clear is a memset) instead of pixel by pixel.
template <class T>
struct UnfilledAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnfilledAllocator<U>;
  };
  UnfilledAllocator() = default;
  template <class U>
  UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, Pixel fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }

  Pixel At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void Set(int x, int y, Pixel p) { pixels_[static_cast<size_t>(y) * width_ + x] = p; }
  const Pixel* Data() const { return pixels_.data(); }
  Pixel* Data() { return pixels_.data(); }

  void Fill(Pixel p);
  void FillRect(int x, int y, int w, int h, Pixel p);
  // Copies src's rectangle to (dx, dy), clipped; replaces the pixels.
  void Copy(const Picture& src, IntRect from, int dx, int dy);
  // Draws src's rectangle at (dx, dy) with source-over blending, clipped.
  void Blend(const Picture& src, IntRect from, int dx, int dy);
  // Blend for a rectangle whose every alpha is 0 or 255 (see HardAlpha), in one pass: its opaque
  // pixels replace, its clear ones keep what is there.
  void BlendHardAlpha(const Picture& src, IntRect from, int dx, int dy);
  // True when every pixel of the rectangle (clipped) is fully clear or fully opaque.
  bool HardAlpha(IntRect r) const;
  // A new picture holding a rectangle of this one (clipped to the picture).
  Picture Crop(IntRect r) const;

  bool operator==(const Picture& o) const {
    return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Pixel, UnfilledAllocator<Pixel>> pixels_;
};

// Source-over of one straight-alpha pixel onto another.
Pixel BlendPixel(Pixel dst, Pixel src);

// The largest picture DecodePng accepts: 16384 pixels a side and 64 Mi pixels in all (256 MiB
// of RGBA); a header claiming more is refused before anything is sized by it.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 26;

// PNG in and out. Errors come back as false with a message; nothing is written on failure.
bool DecodePng(const std::string& bytes, Picture& out, std::string* error = nullptr);
bool LoadPng(const std::string& path, Picture& out, std::string* error = nullptr);
std::string EncodePng(const Picture& picture);
// Written atomically.
bool SavePng(const std::string& path, const Picture& picture, std::string* error = nullptr);

}  // namespace engine
