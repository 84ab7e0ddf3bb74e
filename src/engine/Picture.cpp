#include "engine/Picture.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/Files.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace engine {

Picture::Picture(int width, int height, Pixel fill)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
  pixels_.resize(static_cast<size_t>(width_) * height_);  // unwritten until the fill below
  Fill(fill);
}

void Picture::Fill(Pixel p) {
  if (pixels_.empty()) return;
  if (p == Pixel{})
    std::memset(static_cast<void*>(pixels_.data()), 0, pixels_.size() * sizeof(Pixel));
  else
    std::fill(pixels_.begin(), pixels_.end(), p);
}

void Picture::FillRect(int x, int y, int w, int h, Pixel p) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) Set(xx, yy, p);
}

namespace {
// Clips a copy of src's rectangle `from` to (dx, dy) against both pictures.
bool ClipCopy(const Picture& src, IntRect& from, int& dx, int& dy, int dstW, int dstH) {
  if (from.x < 0) {
    dx -= from.x;
    from.width += from.x;
    from.x = 0;
  }
  if (from.y < 0) {
    dy -= from.y;
    from.height += from.y;
    from.y = 0;
  }
  from.width = std::min(from.width, src.Width() - from.x);
  from.height = std::min(from.height, src.Height() - from.y);
  if (dx < 0) {
    from.x -= dx;
    from.width += dx;
    dx = 0;
  }
  if (dy < 0) {
    from.y -= dy;
    from.height += dy;
    dy = 0;
  }
  from.width = std::min(from.width, dstW - dx);
  from.height = std::min(from.height, dstH - dy);
  return from.width > 0 && from.height > 0;
}
}  // namespace

void Picture::Copy(const Picture& src, IntRect from, int dx, int dy) {
  if (!ClipCopy(src, from, dx, dy, width_, height_)) return;
  for (int y = 0; y < from.height; ++y)
    std::copy_n(src.Data() + static_cast<size_t>(from.y + y) * src.Width() + from.x, from.width,
                Data() + static_cast<size_t>(dy + y) * width_ + dx);
}

Pixel BlendPixel(Pixel dst, Pixel src) {
  if (src.a == 255) return src;
  if (src.a == 0) return dst;
  if (dst.a == 0) return src;  // what the formula gives over a clear pixel, without dividing
  // Straight alpha source-over, in integers: out_a = sa + da*(1-sa).
  int sa = src.a, da = dst.a;
  int outA255 = sa * 255 + da * (255 - sa);  // scaled by 255
  if (outA255 == 0) return {};
  auto ch = [&](int s, int d) {
    return static_cast<uint8_t>((s * sa * 255 + d * da * (255 - sa) + outA255 / 2) / outA255);
  };
  return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), static_cast<uint8_t>((outA255 + 127) / 255)};
}

namespace {
// A pixel as one 32-bit word, for loops the compiler can widen; the alpha byte sits at kAlphaShift.
static_assert(sizeof(Pixel) == 4 && offsetof(Pixel, a) == 3);
constexpr int kAlphaShift = std::endian::native == std::endian::little ? 24 : 0;
uint32_t Word(const Pixel* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
uint32_t AlphaOf(uint32_t w) {
  return (w >> kAlphaShift) & 0xFF;
}

// True when every pixel of the row blends without arithmetic: a clear source pixel keeps the
// target, and an opaque one, or any over a clear target, replaces it (what BlendPixel gives).
bool RowIsPlain(const Pixel* s, const Pixel* d, int n) {
  uint32_t mixed = 0;
  for (int x = 0; x < n; ++x) {
    uint32_t sa = AlphaOf(Word(s + x)), da = AlphaOf(Word(d + x));
    mixed |= static_cast<uint32_t>(sa - 1u < 254u) & static_cast<uint32_t>(da != 0);
  }
  return mixed == 0;
}

// A row of a source whose pixels are fully clear or opaque, or any over a clear target: an
// alpha puts the pixel, none keeps the target.
void PutRow(const Pixel* s, Pixel* d, int n) {
  for (int x = 0; x < n; ++x) {
    uint32_t w = AlphaOf(Word(s + x)) != 0 ? Word(s + x) : Word(d + x);
    std::memcpy(d + x, &w, 4);
  }
}
// The same for rows of two different pictures, which cannot overlap.
void PutRowApart(const Pixel* __restrict s, Pixel* __restrict d, int n) {
  for (int x = 0; x < n; ++x) {
    uint32_t w = AlphaOf(Word(s + x)) != 0 ? Word(s + x) : Word(d + x);
    std::memcpy(d + x, &w, 4);
  }
}

}  // namespace

// The rows are walked with their pointers and strides held locally: a pixel store could
// otherwise alias the pictures' own fields and force them to be read again on every row.
void Picture::Blend(const Picture& src, IntRect from, int dx, int dy) {
  if (!ClipCopy(src, from, dx, dy, width_, height_)) return;
  const Pixel* s = src.Data() + static_cast<size_t>(from.y) * src.Width() + from.x;
  Pixel* d = Data() + static_cast<size_t>(dy) * width_ + dx;
  const size_t sStride = src.Width(), dStride = width_;
  const int n = from.width;
  for (int y = 0; y < from.height; ++y, s += sStride, d += dStride) {
    if (RowIsPlain(s, d, n))
      &src == this ? PutRow(s, d, n) : PutRowApart(s, d, n);
    else
      for (int x = 0; x < n; ++x) d[x] = BlendPixel(d[x], s[x]);
  }
}

void Picture::BlendHardAlpha(const Picture& src, IntRect from, int dx, int dy) {
  if (!ClipCopy(src, from, dx, dy, width_, height_)) return;
  const Pixel* s = src.Data() + static_cast<size_t>(from.y) * src.Width() + from.x;
  Pixel* d = Data() + static_cast<size_t>(dy) * width_ + dx;
  const size_t sStride = src.Width(), dStride = width_;
  const int n = from.width;
  if (&src == this)
    for (int y = 0; y < from.height; ++y, s += sStride, d += dStride) PutRow(s, d, n);
  else
    for (int y = 0; y < from.height; ++y, s += sStride, d += dStride) PutRowApart(s, d, n);
}

bool Picture::HardAlpha(IntRect r) const {
  int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  int x1 = std::min(width_, r.x + r.width), y1 = std::min(height_, r.y + r.height);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint8_t a = At(x, y).a;
      if (a != 0 && a != 255) return false;
    }
  return true;
}

Picture Picture::Crop(IntRect r) const {
  int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  int x1 = std::min(width_, r.x + r.width), y1 = std::min(height_, r.y + r.height);
  Picture out(std::max(0, x1 - x0), std::max(0, y1 - y0));
  out.Copy(*this, {x0, y0, out.Width(), out.Height()}, 0, 0);
  return out;
}

namespace {
// False for a PNG with a chunk that claims more bytes than the file holds: the decoder would
// size a buffer by the claim (up to 2 GiB) before finding the bytes missing. Anything that is
// no PNG at all is left to the decoder to name.
bool ChunksFit(const std::string& bytes) {
  if (bytes.size() < 8 || !bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) return true;
  size_t at = 8;
  while (bytes.size() - at >= 8) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    size_t length = (size_t{p[0]} << 24) | (size_t{p[1]} << 16) | (size_t{p[2]} << 8) | p[3];
    if (length > bytes.size() - at - 8) return false;
    if (bytes.compare(at + 4, 4, "IEND") == 0) return true;
    at += 8 + length + std::min<size_t>(4, bytes.size() - at - 8 - length);  // the CRC
  }
  return true;
}

// The size the header claims, checked in 64 bits before the decoder sizes a buffer by it (its
// own arithmetic wraps for a header such as 16 x 16777215 at 16 bits a channel).
bool SizeIsSane(const std::string& bytes, std::string* why) {
  int w = 0, h = 0, n = 0;
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    *why = "the file is too large";
    return false;
  }
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                             &w, &h, &n))
    return true;  // the decoder names what is wrong
  uint64_t pixels = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide || pixels > kMaxPicturePixels) {
    *why = "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large";
    return false;
  }
  return true;
}
}  // namespace

bool DecodePng(const std::string& bytes, Picture& out, std::string* error) {
  if (!ChunksFit(bytes)) {
    if (error) *error = "not a readable PNG: a chunk runs past the end of the file";
    return false;
  }
  std::string why;
  if (!SizeIsSane(bytes, &why)) {
    if (error) *error = "not a readable PNG: " + why;
    return false;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    if (error) *error = std::string("not a readable PNG: ") + (reason ? reason : "the decoder gave up");
    return false;
  }
  out = Picture(w, h);
  std::copy_n(reinterpret_cast<const Pixel*>(data), static_cast<size_t>(w) * h, out.Data());
  stbi_image_free(data);
  return true;
}

bool LoadPng(const std::string& path, Picture& out, std::string* error) {
  auto bytes = ReadFile(path);
  if (!bytes) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  if (!DecodePng(*bytes, out, error)) {
    if (error) *error = path + ": " + *error;
    return false;
  }
  return true;
}

std::string EncodePng(const Picture& picture) {
  std::string out;
  if (picture.Empty()) return out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
      },
      &out, picture.Width(), picture.Height(), 4, picture.Data(), picture.Width() * 4);
  return out;
}

bool SavePng(const std::string& path, const Picture& picture, std::string* error) {
  if (picture.Empty()) {
    if (error) *error = "cannot save an empty picture";
    return false;
  }
  return WriteFileAtomic(path, EncodePng(picture), error);
}

}  // namespace engine
