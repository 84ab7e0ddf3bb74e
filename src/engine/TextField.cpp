// Bitmap fonts from font XML, the registry of fonts by name, and text fields laid out in them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <pugixml.hpp>

#include "engine/Display.h"
#include "engine/Renderer.h"
#include "engine/Utf8.h"

namespace engine {
namespace {
// The map is built on first use, so a font can be registered even while other static objects are
// being set up.
std::map<std::string, std::shared_ptr<BitmapFont>>& Fonts() {
  static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
  return fonts;
}

}  // namespace

// ---------------------------------------------------------------- BitmapFont

std::shared_ptr<BitmapFont> BitmapFont::FromXml(TexturePtr sheet, const std::string& xml,
                                                std::string* error) {
  // Returns a plain nullptr, which converts to the function's shared_ptr, so a failure is reported
  // and returned in one statement.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  if (!sheet) return fail("no glyph sheet for the font");
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) return fail(std::string("font description is not XML: ") + parsed.description());
  pugi::xml_node root = doc.child("font");
  if (!root) return fail("font description has no font root");
  auto font = std::make_shared<BitmapFont>();
  pugi::xml_node info = root.child("info"), common = root.child("common");
  font->name = info.attribute("face").as_string();
  font->size = info.attribute("size").as_float();
  font->lineHeight = common.attribute("lineHeight").as_float();
  font->base = common.attribute("base").as_float();
  if (font->size < 0) font->size = -font->size;  // some writers give a negative size for pixel heights
  // The order of these fallbacks matters: size, already made positive, fills in a missing line
  // height, which then fills in a missing size or base. A lone size of -32 gives 32 for all three.
  if (font->lineHeight <= 0) font->lineHeight = font->size;
  if (font->size <= 0) font->size = font->lineHeight;
  if (font->base <= 0) font->base = font->lineHeight;
  for (pugi::xml_node c : root.child("chars").children("char")) {
    pugi::xml_attribute id = c.attribute("id");
    if (!id) continue;
    Glyph g;
    float w = c.attribute("width").as_float(), h = c.attribute("height").as_float();
    // A glyph without area gets no texture. Layout still moves the pen by its advance but places
    // no quad for it.
    if (w > 0 && h > 0)
      g.texture = Texture::Region(sheet, {c.attribute("x").as_float(), c.attribute("y").as_float(), w, h});
    g.xOffset = c.attribute("xoffset").as_float();
    g.yOffset = c.attribute("yoffset").as_float();
    g.xAdvance = c.attribute("xadvance").as_float();
    font->glyphs[id.as_uint()] = std::move(g);
  }
  return font;
}

const BitmapFont::Glyph* BitmapFont::Find(uint32_t codepoint) const {
  auto it = glyphs.find(codepoint);
  return it == glyphs.end() ? nullptr : &it->second;
}

void RegisterBitmapFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
  if (!font) return;
  // std::move is only a cast here; the pointer is taken by the assignment itself, after the key
  // has been read from font->name. A font already under that name is replaced.
  Fonts()[name.empty() ? font->name : name] = std::move(font);
}

void UnregisterBitmapFont(const std::string& name) {
  Fonts().erase(name);
}

std::shared_ptr<BitmapFont> GetBitmapFont(const std::string& name) {
  auto it = Fonts().find(name);
  return it == Fonts().end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- TextField

TextField::TextField(float width, float height, std::string text, std::string font, float size, Rgb textColor)
    : fontName(std::move(font)),
      fontSize(size),
      color(textColor),
      text_(std::move(text)),
      width_(width),
      height_(height) {}

void TextField::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  dirty_ = true;
}

void TextField::SetSize(float w, float h) {
  width_ = w;
  height_ = h;
  dirty_ = true;
}

// The settings compared here can be changed without a setter, so they are checked against the copy
// that Layout took. Colour is not among them because Render applies it at draw time.
bool TextField::NeedsLayout() const {
  if (dirty_ || laid_.fontName != fontName || laid_.fontSize != fontSize || laid_.hAlign != hAlign ||
      laid_.vAlign != vAlign || laid_.autoSize != autoSize || laid_.pixelSnap != pixelSnap)
    return true;
  // The registry may hold another font under the same name by now.
  return laid_.font.lock() != GetBitmapFont(fontName);
}

// Fills the cached glyphs, line count and bounds in three steps: break the text into lines in font
// units, drop the lines that do not fit, then scale and align the rest inside the box.
void TextField::Layout() const {
  glyphs_.clear();
  lines_ = 0;
  textBounds_ = {};
  laid_ = {};
  laid_.fontName = fontName;
  laid_.fontSize = fontSize;
  laid_.hAlign = hAlign;
  laid_.vAlign = vAlign;
  laid_.autoSize = autoSize;
  laid_.pixelSnap = pixelSnap;
  // Cleared before the font check: with no font registered, the empty result counts as finished
  // until a setting changes or a font appears under the name.
  dirty_ = false;
  auto font = GetBitmapFont(fontName);
  laid_.font = font;
  if (!font) return;

  const float scale = fontSize > 0 && font->size > 0 ? fontSize / font->size : 1.f;
  const float lineHeight = font->lineHeight * scale;
  // The box is converted to font units to match the pen. A width of 100 with a size 32 font shown
  // at 16 has scale 0.5 and wraps at 200.
  const float maxWidth = autoSize ? std::numeric_limits<float>::infinity() : width_ / scale;
  const float spaceAdvance = font->size / 4;  // for fonts without a space glyph

  // Lines of glyphs placed in font units from the line's left edge.
  struct Char {
    const BitmapFont::Glyph* glyph;  // null for a space
    uint32_t cp;
    float x;
  };
  std::vector<std::vector<Char>> lines(1);
  float penX = 0;
  auto newLine = [&] {
    lines.emplace_back();
    penX = 0;
  };
  std::vector<uint32_t> cps = DecodeUtf8(text_);
  for (size_t i = 0; i < cps.size(); ++i) {
    uint32_t cp = cps[i];
    // Skips the first half of "\r\n" so that the pair makes one line break, not two.
    if (cp == '\r' && i + 1 < cps.size() && cps[i + 1] == '\n') continue;
    if (cp == '\n' || cp == '\r') {
      newLine();
      continue;
    }
    const BitmapFont::Glyph* g = font->Find(cp);
    // A space is stored with a null glyph, which marks a place to wrap, and is not itself tested
    // against the width.
    if (cp == ' ') {
      lines.back().push_back({nullptr, cp, penX});
      penX += g ? g->xAdvance : spaceAdvance;
      continue;
    }
    // A character the font lacks is left out and takes no room.
    if (!g) continue;
    float right = penX + g->xOffset + (g->texture ? g->texture->Width() : 0);
    std::vector<Char>& line = lines.back();
    // The small allowance absorbs rounding. On an empty line a glyph is placed even if it is too
    // wide, else it would leave a blank line before it.
    if (right > maxWidth + 1e-4f && !line.empty()) {
      // Wrap at the last space of the line; a word wider than the box breaks where it must.
      size_t space = line.size();
      while (space > 0 && line[space - 1].glyph) --space;
      // Take "AB CD" with glyphs 10 wide and a limit of 40. D would end at 50, so C, at 30, is
      // carried: the line shrinks to "AB", C moves to 0, the pen goes from 40 to 10, and D lands
      // there. Without a space nothing is carried, and the new glyph starts the next line.
      std::vector<Char> carried;
      if (space > 0) {
        carried.assign(line.begin() + static_cast<std::ptrdiff_t>(space), line.end());
        line.resize(space - 1);
        while (!line.empty() && !line.back().glyph) line.pop_back();
      }
      float shift = carried.empty() ? 0 : carried.front().x;
      // The pen goes on after the carried word (newLine puts it back at the start).
      const float pen = carried.empty() ? 0 : penX - shift;
      newLine();
      for (Char& c : carried) {
        c.x -= shift;
        lines.back().push_back(c);
      }
      penX = pen;
    }
    lines.back().push_back({g, cp, penX});
    penX += g->xAdvance;
  }

  // Lines below the box are dropped; the first one always shows.
  size_t shown = lines.size();
  if (!autoSize && lineHeight > 0) {
    // In floats first: a tiny line height (a font that gives 1e-38) makes the count too large
    // for any integer.
    const float fit = (height_ + 1e-4f) / lineHeight;
    // A height of 50 with lines of 20 gives 2.5, so two lines stay. The cast is reached only for
    // values from 1 up to the line count, which fit a size_t.
    if (fit < 1)
      shown = 1;
    else if (fit < static_cast<float>(lines.size()))
      shown = static_cast<size_t>(fit);
  }
  lines.resize(shown);
  lines_ = static_cast<int>(shown);

  std::vector<float> widths;
  float widest = 0;
  for (const auto& line : lines) {
    float w = 0;
    // Spaces are passed over, so trailing ones do not push right-aligned or centred text to the
    // left.
    for (const Char& c : line)
      if (c.glyph)
        w = std::max(w, c.x + c.glyph->xOffset + (c.glyph->texture ? c.glyph->texture->Width() : 0));
    widths.push_back(w * scale);
    widest = std::max(widest, w * scale);
  }
  const float textHeight = lineHeight * static_cast<float>(shown);
  // The measured size overwrites the width and height set before, and they keep these values if
  // autoSize is turned off later.
  if (autoSize) {
    width_ = widest;
    height_ = textHeight;
  }
  laid_.width = width_;
  laid_.height = height_;

  // With a box 50 high and text 40 high, the first line starts at 0, 10 or 5 for top, bottom or
  // any other alignment.
  float top = vAlign == Align::Top      ? 0
              : vAlign == Align::Bottom ? height_ - textHeight
                                        : (height_ - textHeight) / 2;
  bool any = false;
  for (size_t l = 0; l < lines.size(); ++l) {
    float left = hAlign == Align::Left    ? 0
                 : hAlign == Align::Right ? width_ - widths[l]
                                          : (width_ - widths[l]) / 2;
    float lineTop = top + lineHeight * static_cast<float>(l);
    for (const Char& c : lines[l]) {
      if (!c.glyph || !c.glyph->texture) continue;
      Rect where{left + (c.x + c.glyph->xOffset) * scale, lineTop + c.glyph->yOffset * scale,
                 c.glyph->texture->Width() * scale, c.glyph->texture->Height() * scale};
      if (pixelSnap) {
        // Both edges are rounded, not the width, so quads that share an edge still meet. From 10.4
        // to 15.7 becomes 10 to 16, width 6; rounding the width 5.3 alone would end it at 15.
        const float x0 = std::round(where.x), y0 = std::round(where.y);
        where = {x0, y0, std::round(where.x + where.width) - x0, std::round(where.y + where.height) - y0};
      }
      glyphs_.push_back({c.glyph->texture, where, c.cp});
      if (!any) {
        textBounds_ = where;
        any = true;
      } else {
        textBounds_ = Union(textBounds_, where);
      }
    }
  }
}

// The reference is to the cache itself, which the next Layout clears and refills.
const std::vector<TextField::Placed>& TextField::PlacedGlyphs() const {
  if (NeedsLayout()) Layout();
  return glyphs_;
}

int TextField::NumLines() const {
  if (NeedsLayout()) Layout();
  return lines_;
}

Rect TextField::TextBounds() const {
  if (NeedsLayout()) Layout();
  return textBounds_;
}

Rect TextField::LocalBounds() const {
  // Only autoSize makes the box depend on the text; otherwise the set size is returned without a
  // layout. The result is the box, while TextBounds gives the area of the placed glyphs.
  if (autoSize && NeedsLayout()) Layout();
  return {0, 0, width_, height_};
}

void TextField::Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const {
  if (!visible || disposed_) return;
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  if (NeedsLayout()) Layout();
  Matrix full = ConcatTo(m);
  for (const Placed& g : glyphs_) {
    const Texture* root = g.texture->Root();
    if (root->Disposed()) continue;
    // Only the origin moves to the glyph's place in the field; rotation and scale stay. With a
    // scale of 2 and tx 100, a glyph at x 10 is drawn from 120.
    Matrix at = full;
    at.tx = full.a * g.where.x + full.c * g.where.y + full.tx;
    at.ty = full.b * g.where.x + full.d * g.where.y + full.ty;
    batch.AddQuad(at, g.where.width, g.where.height, color, a, root, g.texture->Frame());
  }
}

}  // namespace engine
