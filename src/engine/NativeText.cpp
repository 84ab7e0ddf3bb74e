// Native text: the system's TrueType sans face through SDL2_ttf, for screens that must not
// depend on the game's own bitmap fonts (the error screen).
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/Display.h"
#include "engine/Renderer.h"
#include "engine/Trace.h"

namespace engine {
namespace {

// Turns a string into a picture with a system font and keeps it as a texture for drawing. Render
// asks Rendered for that texture, and Rendered calls RenderTrueTypeText again only after the text,
// box or font size has changed. The face comes from FontAt, which opens each size once from the
// path found by a single search. A failure along the way ends in an empty picture, so a background
// can still be drawn without its text.
std::string FindSansFont() {
  static const char* kCandidates[] = {
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  // With an error code passed in, the filesystem calls do not throw: a missing or unreadable
  // folder ends its loop and the search goes on.
  std::error_code ec;
  for (const char* c : kCandidates)
    if (std::filesystem::is_regular_file(c, ec)) return c;
  // Any sans face of those families that is installed elsewhere under the font folder.
  for (const char* dir : {"/usr/share/fonts/truetype", "/usr/share/fonts"}) {
    if (!std::filesystem::is_directory(dir, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      std::string file = it->path().filename().string();
      if (file == "LiberationSans-Regular.ttf" || file == "DejaVuSans.ttf") return it->path().string();
    }
  }
  return {};
}

}  // namespace

// The search runs on the first call only, and an empty result is kept too.
const std::string& TrueTypeFontPath() {
  static const std::string path = FindSansFont();
  return path;
}

namespace {
// Opened faces by pixel size; kept for the whole run.
TTF_Font* FontAt(int size) {
  // Once set, failed ends later calls early, so the trace is written once and not for each text.
  static bool ready = false, failed = false;
  static std::map<int, TTF_Font*> faces;
  if (failed) return nullptr;
  const std::string& path = TrueTypeFontPath();
  if (!ready) {
    if (path.empty()) {
      Trace("[NATIVE TEXT] no TrueType sans font found");
      failed = true;
      return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
      Trace(std::string("[NATIVE TEXT] TTF_Init failed: ") + TTF_GetError());
      failed = true;
      return nullptr;
    }
    ready = true;
  }
  auto it = faces.find(size);
  if (it != faces.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), size);
  if (!f) Trace(std::string("[NATIVE TEXT] cannot open ") + path + ": " + TTF_GetError());
  // A null face is stored as well, so a size that cannot be opened is not tried again.
  faces[size] = f;
  return f;
}
}  // namespace

Picture RenderTrueTypeText(const std::string& text, float fontSize, Rgb color, int width) {
  if (text.empty()) return {};
  // Sizes that round alike share a face: 17.6 and 18.2 both give 18, while 0.3 rounds to 0 and is
  // raised to 1.
  TTF_Font* font = FontAt(std::max(1, static_cast<int>(std::lround(fontSize))));
  if (!font) return {};
  // The casts keep the low byte: 0x3366CC gives 0x33, 0x66 and 0xCC.
  SDL_Color c{static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
              static_cast<uint8_t>(color), 255};
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, static_cast<Uint32>(std::max(0, width)));
  if (!s) return {};
  // RGBA32 means bytes in r, g, b, a order on either endianness, which is Pixel's layout, so rows
  // can be copied raw.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return {};
  Picture out(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one by one because the pitch may be wider than w * 4 bytes.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    std::copy_n(row, static_cast<size_t>(rgba->w) * 4, reinterpret_cast<uint8_t*>(out.Data() + y * rgba->w));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

// ---------------------------------------------------------------- NativeText

NativeText::NativeText(float width, float height, std::string text, float size, Rgb textColor)
    : color(textColor), fontSize(size), text_(std::move(text)), width_(width), height_(height) {}

void NativeText::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  dirty_ = true;
}

void NativeText::SetSize(float w, float h) {
  width_ = w;
  height_ = h;
  dirty_ = true;
}

const TexturePtr& NativeText::Rendered() const {
  // fontSize is a public field that sets no flag, so it is compared with the size last rendered.
  if (dirty_ || renderedSize_ != fontSize) {
    // Drawn in white and tinted when drawn, so a colour change needs no new picture.
    Picture p = RenderTrueTypeText(text_, fontSize, 0xFFFFFF, static_cast<int>(width_));
    // A 180 x 72 picture in a 200 x 50 box is cut to 180 x 50.
    if (p.Height() > height_ || p.Width() > width_)
      p = p.Crop({0, 0, std::min(p.Width(), static_cast<int>(width_)),
                  std::min(p.Height(), static_cast<int>(height_))});
    if (rendered_)
      rendered_->ReplacePicture(std::move(p));
    else
      rendered_ = Texture::FromPicture(std::move(p));
    renderedSize_ = fontSize;
    dirty_ = false;
  }
  return rendered_;
}

void NativeText::Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const {
  if (!visible || disposed_) return;
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  Matrix full = ConcatTo(m);
  if (background) batch.AddQuad(full, width_, height_, backgroundColor, a, nullptr);
  const TexturePtr& t = Rendered();
  // The quad takes the texture's own size, not the box's, so the glyphs are not stretched.
  if (t && t->Width() > 0 && t->Height() > 0)
    batch.AddQuad(full, t->Width(), t->Height(), color, a, t.get(), t->Frame());
}

}  // namespace engine
