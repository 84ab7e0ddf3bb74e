// Font XML read onto a 64 x 64 glyph sheet; then text laid out in it (fixed text and every
// glyph the font has), in boxes of several sizes, and drawn into a frame batch.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/Display.h"
#include "engine/Renderer.h"

namespace {

// Encodes one code point as one to four bytes: U+0416 becomes D0 96, the same bytes as in the
// fixed text below. Values from 0x110000 up give an empty string, so a font with such glyph ids
// adds nothing to the text.
std::string Utf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x110000) {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::TexturePtr sheet = engine::Texture::FromPicture(engine::Picture(64, 64, {255, 255, 255, 255}));
  std::string error;
  auto font = engine::BitmapFont::FromXml(sheet, fuzzsupport::Text(data, size), &error);
  if (!font) return 0;
  // The text fields find the font by this name, so it must be registered before they are made and
  // stay so until the last one is drawn.
  engine::RegisterBitmapFont("fuzz", font);
  std::string all = "Hello, world! 0123\n\xD0\x96\xD0\xB8 a  b\r\nlong words wrap here";
  int n = 0;
  for (const auto& [cp, glyph] : font->glyphs) {
    // Takes at most 64 glyphs, which bounds the layout work for large fonts. As n has already been
    // raised, a space follows glyphs 8, 16 and so on, giving the wrapping places to break.
    if (n++ == 64) break;
    all += Utf8(cp);
    if (n % 8 == 0) all += ' ';
  }
  engine::RenderBatch batch;
  struct Box {
    float w, h, size;
    bool autoSize;
  };
  // The boxes cover an ordinary one with size 0, one too small for the text, an empty one that
  // sizes itself, and one far wider than the text.
  for (const Box& box :
       {Box{100, 40, 0, false}, Box{5, 5, 12, false}, Box{0, 0, 7, true}, Box{1e6f, 1e6f, 1, false}}) {
    engine::TextField field(box.w, box.h, all, "fuzz", box.size, 0xFFFFFF);
    field.autoSize = box.autoSize;
    field.hAlign = engine::Align::Center;
    field.NumLines();
    field.TextBounds();
    field.LocalBounds();
    field.Render(batch, engine::Matrix(), 1);
  }
  // Removes the entry so that the next input does not start with this font registered.
  engine::UnregisterBitmapFont("fuzz");
  return 0;
}
