#pragma once
// Text in a registered bitmap font (engine/BitmapFont.h), laid out in a box with alignment.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/BitmapFont.h"
#include "engine/DisplayObject.h"

namespace engine {

enum class Align { Left, Center, Right, Top, Bottom };

// Text in a registered bitmap font, laid out in a box, with word wrap on spaces and "\n"
// breaks. Glyphs are scaled by fontSize / the font's size (a fontSize of 0 or less: the font's
// own size). Lines below the box are dropped, the first line always shows.
class TextField : public DisplayObject {
 public:
  TextField(float width, float height, std::string text, std::string font, float fontSize, Rgb color);
  static std::shared_ptr<TextField> Create(float w, float h, std::string text, std::string font, float size,
                                           Rgb color = 0xFFFFFF) {
    return std::make_shared<TextField>(w, h, std::move(text), std::move(font), size, color);
  }
  void SetText(std::string t);
  const std::string& Text() const { return text_; }
  std::string fontName;
  float fontSize;
  Rgb color;
  Align hAlign = Align::Center, vAlign = Align::Center;
  bool autoSize = false;  // the box becomes the text's size (no wrapping)
  // Each glyph's edges rounded to whole units of the field, so a pixel font scaled by a
  // fraction (10 px text from an 8 px font) never lands between pixels.
  bool pixelSnap = false;
  void SetSize(float w, float h);
  Rect TextBounds() const;  // where the glyphs fall
  Rect LocalBounds() const override;
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;

  struct Placed {
    TexturePtr texture;
    Rect where;  // in the field's frame
    uint32_t codepoint = 0;
  };
  const std::vector<Placed>& PlacedGlyphs() const;
  int NumLines() const;

 private:
  struct LaidWith {
    std::weak_ptr<BitmapFont> font;
    std::string fontName;
    float fontSize = 0, width = 0, height = 0;
    Align hAlign = Align::Left, vAlign = Align::Top;
    bool autoSize = false;
    bool pixelSnap = false;
  };
  void Layout() const;
  bool NeedsLayout() const;
  std::string text_;
  mutable float width_, height_;
  mutable std::vector<Placed> glyphs_;
  mutable Rect textBounds_;
  mutable int lines_ = 0;
  mutable bool dirty_ = true;
  mutable LaidWith laid_;
};

}  // namespace engine
