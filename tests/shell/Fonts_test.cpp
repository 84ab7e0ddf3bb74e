// The two shipped font clips, as the build puts them into the data tree.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/Display.h"
#include "engine/Files.h"
#include "engine/Movie.h"
#include "engine/Utf8.h"
#include "shell/FontMaker.h"

namespace {

// Every character the language packs and the fixed texts of the game use.
std::string Required() {
  std::string s = " .,:;!?'\"-+=/()[]%*#&_<>@№«»$™0123456789";
  for (char c = 'a'; c <= 'z'; ++c) s += c;
  for (char c = 'A'; c <= 'Z'; ++c) s += c;
  return s + "абвгдежзийклмнопрстуфхцчшщъыьэюяёАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁ";
}

// One entry of the description: the glyph's rectangle in the sheet and how far the pen moves after
// it.
struct Char {
  int x, y, w, h, advance;
};

// Reads the entries by plain text search, keyed by character code. The space in "<char " keeps the
// surrounding "<chars>" element from matching.
std::map<uint32_t, Char> Chars(const std::string& xml) {
  std::map<uint32_t, Char> out;
  auto num = [&](size_t from, const char* attr) {
    // The space before and the ='  after make the name match as a whole, so "x" does not find
    // xoffset. The 3 characters added below are the space, the equals sign and the quote, and stoi
    // stops at the closing quote.
    size_t at = xml.find(std::string(" ") + attr + "='", from);
    return std::stoi(xml.substr(at + std::string(attr).size() + 3));
  };
  for (size_t at = xml.find("<char "); at != std::string::npos; at = xml.find("<char ", at + 1))
    out[num(at, "id")] = {num(at, "x"), num(at, "y"), num(at, "width"), num(at, "height"),
                          num(at, "xadvance")};
  return out;
}

// The parameters are the face, which is also the clip's file name, and the font size in pixels.
class ShippedFont : public ::testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(ShippedFont, CoversTheGameTextsWithFullHeightGlyphs) {
  auto [face, size] = GetParam();
  std::string error;
  auto clip = engine::ReadMovie(std::string(BLAST_DATA_DIR) + "/Data/Font/" + face, &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(engine::MovieKey(clip->Path()), face);
  shell::FontMaker font(face, *clip);
  EXPECT_NE(
      font.FontXML.find("<info face=\"" + std::string(face) + "\" size=\"" + std::to_string(size) + "\"/>"),
      std::string::npos);
  ASSERT_TRUE(font.FontBitmapData);
  const engine::Picture& sheet = *font.FontBitmapData;

  std::map<uint32_t, Char> chars = Chars(font.FontXML);
  for (uint32_t code : engine::DecodeUtf8(Required())) {
    SCOPED_TRACE(code);
    auto it = chars.find(code);
    ASSERT_NE(it, chars.end()) << "no glyph";
    const Char& c = it->second;
    // A glyph may be taller than the size, as letters with a descender are, but not shorter.
    EXPECT_GE(c.h, size);
    EXPECT_GT(c.w, 0);
    EXPECT_EQ(c.advance, c.w + 1);
    // Counts the pixels that are not fully transparent inside the glyph's own rectangle. This
    // finds a glyph that has an entry and a size but was never drawn. The space is the opposite
    // case: it needs a width and must stay empty.
    int ink = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) ink += sheet.At(c.x + x, c.y + y).a > 0;
    if (code == ' ') {
      EXPECT_EQ(ink, 0);
    } else {
      EXPECT_GT(ink, 0);
    }
  }
  // Letters are labelled as themselves, other characters behind the "@" marker.
  std::set<std::string> labels;
  for (const engine::FrameLabel& l : clip->SceneLabels(0)) labels.insert(l.name);
  // A sample from both alphabets and of the marked characters, with "@@" for the at sign itself.
  for (const char* label : {"A", "z", "Ж", "ё", "@5", "@ ", "@@", "@&", "@№"})
    EXPECT_TRUE(labels.count(label)) << label;
}

INSTANTIATE_TEST_SUITE_P(Fonts, ShippedFont,
                         ::testing::Values(std::pair<const char*, int>{"pixomamoder", 8},
                                           std::pair<const char*, int>{"gorb", 18}));

TEST(ShippedFont, ThePixelFontIsWhiteSoThatTextColoursTintItExactly) {
  auto clip = engine::ReadMovie(std::string(BLAST_DATA_DIR) + "/Data/Font/pixomamoder");
  ASSERT_TRUE(clip);
  shell::FontMaker font("pixomamoder", *clip);
  // Tinting multiplies colours, and only white gives back the text colour unchanged.
  const engine::Picture& sheet = *font.FontBitmapData;
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x) {
      engine::Pixel p = sheet.At(x, y);
      // The colour of a fully transparent pixel is never seen, so it is not checked. Others must
      // be opaque as well as white, which rules out soft edges.
      if (p.a) {
        ASSERT_EQ(p, (engine::Pixel{255, 255, 255, 255})) << x << "," << y;
      }
    }
}

TEST(ShippedFont, TheDisplayBuildsBothFonts) {
  for (auto [face, size] : {std::pair<const char*, float>{"pixomamoder", 8}, {"gorb", 18}}) {
    SCOPED_TRACE(face);
    auto clip = engine::ReadMovie(std::string(BLAST_DATA_DIR) + "/Data/Font/" + face);
    ASSERT_TRUE(clip);
    shell::FontMaker maker(face, *clip);
    std::string error;
    // The description and the sheet have to fit together here: the font is built from the two as
    // FontMaker left them, and name, size and line height must come back from the XML.
    auto font = engine::BitmapFont::FromXml(engine::Texture::FromPicture(*maker.FontBitmapData),
                                            maker.FontXML, &error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->name, face);
    EXPECT_EQ(font->size, size);
    EXPECT_EQ(font->lineHeight, size);
    const auto* yo = font->Find(0x451);  // ё
    ASSERT_TRUE(yo && yo->texture);
    // The glyph's texture has the glyph's own width, and the one pixel of space between letters
    // comes from the advance alone.
    EXPECT_EQ(yo->xAdvance, yo->texture->Width() + 1);
  }
}

// In the display font "D", "F" and "W" are the markers of the announcement lines and the kill
// counts (a skull, a flame, a star), not letters: each brings colours that no letter of the font
// has, and no two of them are drawn alike.
TEST(ShippedFont, TheDisplayFontsMarkersArePicturesInColoursOfTheirOwn) {
  auto clip = engine::ReadMovie(std::string(BLAST_DATA_DIR) + "/Data/Font/gorb");
  ASSERT_TRUE(clip);
  shell::FontMaker font("gorb", *clip);
  const engine::Picture& sheet = *font.FontBitmapData;
  const std::map<uint32_t, Char> chars = Chars(font.FontXML);
  // Collects the colours inside a glyph's rectangle, packed as 0xRRGGBB. Alpha is left out, so the
  // same colour at two strengths counts once, and fully transparent pixels are passed over. The
  // character must be in the map, since at() throws otherwise.
  auto colours = [&](uint32_t code) {
    std::set<uint32_t> out;
    const Char& c = chars.at(code);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const engine::Pixel p = sheet.At(c.x + x, c.y + y);
        if (p.a) out.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
      }
    return out;
  };
  const std::string markers = "DFW";
  std::set<uint32_t> letters;
  for (uint32_t code : engine::DecodeUtf8(Required()))
    if (code > ' ' && markers.find(static_cast<char>(code)) == std::string::npos && chars.count(code)) {
      std::set<uint32_t> c = colours(code);
      letters.insert(c.begin(), c.end());
    }
  // For each marker, what remains of its colours once those gathered from the letters are taken
  // away. Sharing an outline colour with the letters is therefore allowed, as long as something is
  // left.
  std::map<char, std::set<uint32_t>> own;
  for (char m : markers) {
    SCOPED_TRACE(std::string(1, m));
    for (uint32_t c : colours(static_cast<uint32_t>(m)))
      if (!letters.count(c)) own[m].insert(c);
    EXPECT_FALSE(own[m].empty()) << "drawn in the letters' colours only";
  }
  // The sets may overlap but must not be equal, so two markers drawn from the same colours fail
  // here even if their shapes differ.
  EXPECT_NE(own['D'], own['F']);
  EXPECT_NE(own['F'], own['W']);
  EXPECT_NE(own['D'], own['W']);
}

}  // namespace
