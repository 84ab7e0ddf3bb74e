/*
 * Declares a font as a table from codepoint to glyph, with a registry that shares fonts by name.
 */
#pragma once
// A bitmap font from a font XML (font/info/common/pages/chars/char) and its glyph sheet.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Texture.h"

namespace engine {

class BitmapFont {
 public:
  struct Glyph {
    TexturePtr texture;
    float xOffset = 0, yOffset = 0, xAdvance = 0;
  };
  static std::shared_ptr<BitmapFont> FromXml(TexturePtr sheet, const std::string& xml,
                                             std::string* error = nullptr);
  const Glyph* Find(uint32_t codepoint) const;
  float size = 0, lineHeight = 0, base = 0;
  std::string name;
  std::map<uint32_t, Glyph> glyphs;
};

// Fonts are handed out as shared pointers, so one already taken from the registry lives on after
// UnregisterBitmapFont while its holder keeps it.
void RegisterBitmapFont(const std::string& name, std::shared_ptr<BitmapFont> font);
void UnregisterBitmapFont(const std::string& name);
std::shared_ptr<BitmapFont> GetBitmapFont(const std::string& name);

}  // namespace engine
