// blast-author sample: text set in a font clip, to look at a font as the game will show it.
// Glyphs are placed by their xadvance from the top of each line, lines lineHeight apart, coloured
// by multiplying with the text colour, then scaled up without smoothing.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>

#include "AuthorCommands.h"
#include "engine/Movie.h"
#include "engine/Utf8.h"
#include "shell/FontMaker.h"

namespace author {
namespace {

// Where a glyph sits in the font's bitmap, and how far the pen moves on after it.
struct Glyph {
  engine::IntRect rect;
  int advance = 0;
};

// Takes exactly six characters, and strtoul has to get to the end of them: "12G456" stops at the G
// and is refused. On failure out is left as it was, so the caller's default colour survives.
bool Hex(const std::string& s, engine::Rgb& out) {
  char* end = nullptr;
  unsigned long v = std::strtoul(s.c_str(), &end, 16);
  if (s.size() != 6 || *end) return false;
  out = static_cast<engine::Rgb>(v);
  return true;
}

// Begins with a line break because it is put behind the list of glyphs, whose last line is usually
// not full.
const char* kPangrams =
    "\nthe quick brown fox jumps over the lazy dog 0123456789\n"
    "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!\n"
    "съешь же ещё этих мягких французских булок, да выпей чаю.\n"
    "СЪЕШЬ ЖЕ ЕЩЁ ЭТИХ МЯГКИХ ФРАНЦУЗСКИХ БУЛОК? (1:05) 120$ 99% «№7»";

}  // namespace

int Sample(const Args& args) {
  Options o = ParseOptions(args, {"text", "scale", "color", "background"});
  engine::Rgb color = 0xFFEDCB, background = 0xA81F00;
  // atoi gives 0 for text that isn't a number, and the range check below turns that down.
  int scale = o.Get("scale") ? std::atoi(o.Get("scale")->c_str()) : 3;
  bool ok = o.error.empty() && o.positional.size() == 2 && scale >= 1 && scale <= 16 &&
            (!o.Get("color") || Hex(*o.Get("color"), color)) &&
            (!o.Get("background") || Hex(*o.Get("background"), background));
  if (!ok) {
    std::fprintf(
        stderr,
        "usage: blast-author sample <font movie> <out.png> [--text \"...\"] [--scale n] [--color RRGGBB] "
        "[--background RRGGBB]%s%s\n",
        o.error.empty() ? "" : "\n", o.error.c_str());
    return 2;
  }
  TraceToStderr traces;
  std::string error;
  std::shared_ptr<engine::Movie> clip = ReadMovieOrSay(o.positional[0]);
  if (!clip) return 1;
  shell::FontMaker font(engine::MovieKey(o.positional[0]), *clip);
  pugi::xml_document doc;
  doc.load_string(font.FontXML.c_str());
  // pugixml gives 0 for an attribute that isn't there, so a font without this data leads to a line
  // height of 0 and an empty glyph table, not to a crash here.
  int lineHeight = doc.child("font").child("common").attribute("lineHeight").as_int();
  std::map<uint32_t, Glyph> glyphs;
  std::string all;
  int perLine = 0;
  for (pugi::xml_node c : doc.child("font").child("chars").children("char")) {
    uint32_t id = c.attribute("id").as_uint();
    glyphs[id] = {{c.attribute("x").as_int(), c.attribute("y").as_int(), c.attribute("width").as_int(),
                   c.attribute("height").as_int()},
                  c.attribute("xadvance").as_int()};
    std::string utf8;
    // Writes the code point as UTF-8 by hand, in one, two or three bytes. U+044A takes the middle
    // case: 0xC0 | 0x11 is 0xD1 and 0x80 | 0x0A is 0x8A. DecodeUtf8 below turns the bytes back
    // into the same numbers.
    if (id < 0x80) {
      utf8 = char(id);
    } else if (id < 0x800) {
      utf8 = {char(0xC0 | (id >> 6)), char(0x80 | (id & 0x3F))};
    } else {
      utf8 = {char(0xE0 | (id >> 12)), char(0x80 | ((id >> 6) & 0x3F)), char(0x80 | (id & 0x3F))};
    }
    all += utf8;
    // Breaks the glyph list after 32 glyphs, which keeps the picture narrow.
    if (++perLine == 32) {
      all += "\n";
      perLine = 0;
    }
  }
  std::vector<uint32_t> text = engine::DecodeUtf8(o.Get("text") ? *o.Get("text") : all + kPangrams);

  // Measure, then set.
  int width = 0, lines = 1, pen = 0, deepest = lineHeight;
  for (uint32_t c : text) {
    if (c == '\n') {
      ++lines;
      pen = 0;
      continue;
    }
    auto it = glyphs.find(c);
    // A glyph the font lacks takes 4 pixels, the same as when it is drawn: a bar of 3 and 1 free.
    // The two passes must step alike or the page gets the wrong width.
    pen += it == glyphs.end() ? 4 : it->second.advance;
    if (it != glyphs.end()) deepest = std::max(deepest, it->second.rect.height);
    width = std::max(width, pen);
  }
  const int margin = 2;
  engine::Picture page(width + 2 * margin, (lines - 1) * lineHeight + deepest + 2 * margin,
                       {uint8_t(background >> 16), uint8_t(background >> 8), uint8_t(background), 255});
  // Factors from 0 to 1 that multiply the glyph's pixels, so white becomes the text colour and
  // darker shades stay darker. The default FFEDCB gives about 1.0, 0.93 and 0.80.
  engine::ColorTransform tint{(color >> 16 & 0xFF) / 255.0f, (color >> 8 & 0xFF) / 255.0f,
                              (color & 0xFF) / 255.0f};
  std::string missing;
  int x = margin, y = margin;
  for (uint32_t c : text) {
    if (c == '\n') {
      x = margin;
      y += lineHeight;
      continue;
    }
    auto it = glyphs.find(c);
    if (it == glyphs.end()) {
      // A missing glyph shows as a magenta bar and its code is collected for the message at the
      // end.
      page.FillRect(x, y, 3, lineHeight, {255, 0, 255, 255});
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X ", c);
      missing += code;
      x += 4;
      continue;
    }
    const Glyph& g = it->second;
    for (int gy = 0; gy < g.rect.height; ++gy)
      for (int gx = 0; gx < g.rect.width; ++gx) {
        engine::Pixel p = tint.Apply(font.FontBitmapData->At(g.rect.x + gx, g.rect.y + gy));
        // Blended over what is there, so see-through pixels of a glyph keep the background or a
        // neighbour that reaches into its box.
        page.Set(x + gx, y + gy, engine::BlendPixel(page.At(x + gx, y + gy), p));
      }
    x += g.advance;
  }
  if (!missing.empty()) std::fprintf(stderr, "missing glyphs: %s\n", missing.c_str());
  // Whole-number division repeats the pixels: at a scale of 3, columns 0 to 2 read page column 0
  // and columns 3 to 5 read column 1.
  engine::Picture big(page.Width() * scale, page.Height() * scale);
  for (int py = 0; py < big.Height(); ++py)
    for (int px = 0; px < big.Width(); ++px) big.Set(px, py, page.At(px / scale, py / scale));
  if (!engine::SavePng(o.positional[1], big, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Missing glyphs make the command fail too, although the picture has been written by then.
  return missing.empty() ? 0 : 1;
}

}  // namespace author
