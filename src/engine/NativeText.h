#pragma once
// Text drawn by the system's TrueType font (the error screen), on an optional background.
#include <string>

#include "engine/DisplayObject.h"
#include "engine/Picture.h"
#include "engine/Texture.h"

namespace engine {

class NativeText : public DisplayObject {
 public:
  NativeText(float width, float height, std::string text, float fontSize, Rgb color);
  void SetText(std::string t);
  const std::string& Text() const { return text_; }
  bool background = false;
  Rgb backgroundColor = 0;
  Rgb color;
  float fontSize;
  void SetSize(float w, float h);
  Rect LocalBounds() const override { return {0, 0, width_, height_}; }
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;
  // The picture of the text (rendered on demand), cut to the box.
  const TexturePtr& Rendered() const;

 private:
  std::string text_;
  float width_, height_;
  mutable TexturePtr rendered_;
  mutable float renderedSize_ = 0;
  mutable bool dirty_ = true;
};

// Renders UTF-8 text with the TrueType font into a picture wrapped at `width` (0: only at
// "\n"); used by NativeText. An empty picture when the text is empty or no font was found.
Picture RenderTrueTypeText(const std::string& text, float fontSize, Rgb color, int width);
// The TrueType font file in use (empty when none was found).
const std::string& TrueTypeFontPath();

}  // namespace engine
