// Bitmap fonts, text field layout and native TrueType text.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Display.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

// A font as FontMaker writes it; glyph places are relative to the glyph sheet, which here is
// a region of a larger atlas.
const char* kFontXml =
    "<font>\n"
    "<info face=\"testface\" size=\"8\"/>\n"
    "<common lineHeight='8'/>\n"
    "<pages><page id='0'/></pages>\n"
    "<chars>\n"
    "<char id='65' x='0' y='0' width='5' height='8' xoffset='0' yoffset='0' xadvance='6' page='0'/>\n"
    "<char id='66' x='6' y='0' width='4' height='8' xoffset='0' yoffset='0' xadvance='5' page='0'/>\n"
    "<char id='67' x='11' y='0' width='3' height='8' xoffset='0' yoffset='0' xadvance='4' page='0'/>\n"
    "<char id='32' x='15' y='0' width='2' height='8' xoffset='0' yoffset='0' xadvance='3' page='0'/>\n"
    "<char id='1078' x='0' y='9' width='6' height='8' xoffset='0' yoffset='0' xadvance='7' page='0'/>\n"
    "</chars>\n"
    "</font>\n";

// Sets up a font whose glyph sheet is a region at (100, 50) of a 256 by 128 atlas, so tests can
// tell sheet positions from atlas positions. Text fields name their font by string, which is why
// it goes into the registry first.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    atlas = Texture::FromPicture(Picture(256, 128));
    sheet = Texture::Region(atlas, {100, 50, 32, 32});
    std::string error;
    font = BitmapFont::FromXml(sheet, kFontXml, &error);
    ASSERT_TRUE(font) << error;
    RegisterBitmapFont("", font);
  }
  // The registry outlives the fixture, so the font is taken out again after each test.
  void TearDown() override { UnregisterBitmapFont("testface"); }

  // "char@x,y" for every placed glyph.
  static std::vector<std::string> Places(const TextField& f) {
    std::vector<std::string> out;
    for (const auto& g : f.PlacedGlyphs()) {
      char buf[64];
      // %g drops trailing zeros, so whole positions print as "6" and halves as "48.5". Letters
      // outside ASCII print as "?".
      std::snprintf(buf, sizeof buf, "%s@%g,%g",
                    g.codepoint < 128 ? std::string(1, char(g.codepoint)).c_str() : "?", g.where.x,
                    g.where.y);
      out.push_back(buf);
    }
    return out;
  }

  TexturePtr atlas, sheet;
  std::shared_ptr<BitmapFont> font;
};

TEST_F(TextTest, FontXmlIsRead) {
  EXPECT_EQ(font->name, "testface");
  EXPECT_FLOAT_EQ(font->size, 8);
  EXPECT_FLOAT_EQ(font->lineHeight, 8);
  EXPECT_EQ(GetBitmapFont("testface"), font);
  const BitmapFont::Glyph* b = font->Find('B');
  ASSERT_TRUE(b);
  EXPECT_FLOAT_EQ(b->xAdvance, 5);
  EXPECT_FLOAT_EQ(b->texture->Frame().x, 106);  // sheet offset + glyph x
  EXPECT_FLOAT_EQ(b->texture->Frame().y, 50);
  // The glyph is a region of a region, yet its root is the atlas itself. That lets glyphs from the
  // sheet share one draw command.
  EXPECT_EQ(b->texture->Root(), atlas.get());
  EXPECT_EQ(font->Find('Z'), nullptr);

  std::string error;
  // A wrong root element and XML that breaks off both give null; the wrong root is also checked
  // for a message.
  EXPECT_EQ(BitmapFont::FromXml(sheet, "<fonts/>", &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(BitmapFont::FromXml(sheet, "<font><info", &error), nullptr);
}

// Alignment and size are plain fields changed between calls, and each Places call must show the
// new layout without being told to lay out again.
TEST_F(TextTest, TwoLinesLaidOutInTheBox) {
  auto f = TextField::Create(100, 40, "AB\nC", "testface", 8);
  f->hAlign = Align::Left;
  f->vAlign = Align::Top;
  EXPECT_EQ(Places(*f), (std::vector<std::string>{"A@0,0", "B@6,0", "C@0,8"}));
  EXPECT_EQ(f->NumLines(), 2);
  Rect tb = f->TextBounds();
  // The width is A's advance of 6 plus B's drawn width of 4. The last glyph's advance of 5 does
  // not count.
  EXPECT_FLOAT_EQ(tb.width, 10);
  EXPECT_FLOAT_EQ(tb.height, 16);

  // Centred both ways: line widths 10 and 3 in 100, two lines of 8 in 40.
  f->hAlign = Align::Center;
  f->vAlign = Align::Center;
  // The first line starts at (100 - 10) / 2 = 45 and the second at (100 - 3) / 2 = 48.5. The two
  // lines together start at (40 - 16) / 2 = 12.
  EXPECT_EQ(Places(*f), (std::vector<std::string>{"A@45,12", "B@51,12", "C@48.5,20"}));
  f->hAlign = Align::Right;
  f->vAlign = Align::Bottom;
  EXPECT_EQ(Places(*f), (std::vector<std::string>{"A@90,24", "B@96,24", "C@97,32"}));

  // Size 16 doubles everything.
  f->hAlign = Align::Left;
  f->vAlign = Align::Top;
  f->fontSize = 16;
  // The scale is the field size over the font size, 16 / 8 = 2, and applies to advances, line
  // height and glyph sizes alike.
  EXPECT_EQ(Places(*f), (std::vector<std::string>{"A@0,0", "B@12,0", "C@0,16"}));
  EXPECT_FLOAT_EQ(f->PlacedGlyphs()[0].where.width, 10);
}

TEST_F(TextTest, WrapsDropsAndDecodes) {
  struct Case {
    const char* what;
    std::string text;
    float width, height;
    std::vector<std::string> places;
  };
  // What counts against the box is a glyph's right edge. In "A BBB" at width 16 the second B would
  // end at 14 + 4 = 18, so the word moves down from its first B; the carried B then starts at 0,
  // the next at 5 and the last at 10. In "AAAA" at width 12 there is no space to go back to, so
  // the line breaks before the third A, which would end at 17.
  const std::vector<Case> cases = {
      {"wraps at the last space", "AB AB", 14, 40, {"A@0,0", "B@6,0", "A@0,8", "B@6,8"}},
      {"a word wider than the box breaks", "AAAA", 12, 40, {"A@0,0", "A@6,0", "A@0,8", "A@6,8"}},
      {"a word that overflows goes on after its carried start",
       "A BBB",
       16,
       40,
       {"A@0,0", "B@0,8", "B@5,8", "B@10,8"}},
      {"lines below the box are dropped", "A\nB\nC", 100, 16, {"A@0,0", "B@0,8"}},
      {"the first line shows in a low box", "A\nB", 100, 3, {"A@0,0"}},
      {"CR LF is one break", "A\r\nB", 100, 40, {"A@0,0", "B@0,8"}},
      {"an empty line keeps its height", "A\n\nB", 100, 40, {"A@0,0", "B@0,16"}},
      {"a glyph the font lacks is skipped", "AZB", 100, 40, {"A@0,0", "B@6,0"}},
      {"UTF-8 letters",
       "A\xD0\xB6"
       "B",
       100,
       40,
       {"A@0,0", "?@6,0", "B@13,0"}},
      {"a broken byte is skipped",
       "A\xFF"
       "B",
       100,
       40,
       {"A@0,0", "B@6,0"}},
  };
  for (const Case& c : cases) {
    auto f = TextField::Create(c.width, c.height, c.text, "testface", 8);
    f->hAlign = Align::Left;
    f->vAlign = Align::Top;
    EXPECT_EQ(Places(*f), c.places) << c.what;
  }
}

TEST_F(TextTest, AutoSizeFitsTheBoxToTheText) {
  // The 1 by 1 box would wrap and cut the text, so the result shows that autoSize ignores the
  // given size.
  auto f = TextField::Create(1, 1, "AB AB\nC", "testface", 8);
  f->autoSize = true;
  Rect b = f->LocalBounds();
  EXPECT_FLOAT_EQ(b.width, 24);  // no wrapping: A B _ A B = 6+5+3+6+4
  EXPECT_FLOAT_EQ(b.height, 16);
  EXPECT_FLOAT_EQ(f->Width(), 24);
}

TEST_F(TextTest, PixelSnapPutsEveryGlyphEdgeOnAWholeUnit) {
  // 20 units from an 8-unit font: a scale of 2.5, so the third glyph would start at 27.5.
  auto f = TextField::Create(200, 20, "ABC", "testface", 20);
  // The box is exactly one line high, 8 * 2.5 = 20, so y is 0 whatever the vertical alignment.
  f->hAlign = Align::Left;
  // A advances 6 * 2.5 = 15 and B 5 * 2.5 = 12.5, so C starts at 27.5.
  EXPECT_EQ(Places(*f)[2], "C@27.5,0");
  f->pixelSnap = true;
  EXPECT_EQ(Places(*f), (std::vector<std::string>{"A@0,0", "B@15,0", "C@28,0"}));
  for (const auto& g : f->PlacedGlyphs()) {
    // Both edges are rounded and the width is the distance between them, not a rounded width. C
    // runs from 27.5 to 35 and becomes 28 to 35, 7 wide. Rounding widths separately could push the
    // right edge off the unit grid.
    EXPECT_EQ(g.where.width, std::round(g.where.width));
    EXPECT_EQ(g.where.x + g.where.width, std::round(g.where.x + g.where.width));
  }
  EXPECT_EQ(f->PlacedGlyphs()[0].where.width, 13) << "12.5 wide from 0: its right edge rounds up";
}

// The layout follows the text and also the font registry. Registering or removing a font changes
// what a field shows although the field itself was not touched.
TEST_F(TextTest, TextChangesAndFontsRegisteredLaterAreLaidOutAgain) {
  auto f = TextField::Create(100, 40, "A", "later", 8);
  // A font name that is not registered gives no glyphs and no failure.
  EXPECT_TRUE(f->PlacedGlyphs().empty());
  RegisterBitmapFont("later", font);
  EXPECT_EQ(f->PlacedGlyphs().size(), 1u);
  f->SetText("ABC");
  EXPECT_EQ(f->PlacedGlyphs().size(), 3u);
  UnregisterBitmapFont("later");
  EXPECT_TRUE(f->PlacedGlyphs().empty());
}

TEST_F(TextTest, GlyphsDrawInTheFieldColourFromTheAtlas) {
  auto f = TextField::Create(100, 40, "AB", "testface", 8, 0x336699);
  f->hAlign = Align::Left;
  f->vAlign = Align::Top;
  f->x = 10;
  f->alpha = 0.5f;
  RenderBatch batch;
  f->Render(batch, Matrix{}, 1);
  ASSERT_EQ(batch.quads, 2);
  // Both glyphs come from the same atlas, so they fit in one draw command.
  ASSERT_EQ(batch.commands.size(), 1u);
  EXPECT_EQ(batch.commands[0].texture, atlas.get());
  // Each quad adds four vertices, so index 4 is the first corner of the second glyph.
  const Vertex& v = batch.vertices[4];  // B's top left
  // The field's x of 10 plus A's advance of 6.
  EXPECT_FLOAT_EQ(v.x, 16);
  EXPECT_EQ(v.r, 0x33);
  EXPECT_EQ(v.g, 0x66);
  EXPECT_EQ(v.b, 0x99);
  // Half of 255 is 127.5, which rounds up.
  EXPECT_EQ(v.a, 128);
  // Texture coordinates are fractions of the whole atlas, not of the sheet: B lies at (106, 50) in
  // 256 by 128.
  EXPECT_FLOAT_EQ(v.u, 106.f / 256);
  EXPECT_FLOAT_EQ(v.v, 50.f / 128);
}

TEST(NativeText, RendersTrueTypeTextWrappedAndOnLines) {
  // The result depends on a font installed on the machine, so the checks below compare sizes and
  // do not expect exact pixels.
  if (TrueTypeFontPath().empty()) GTEST_SKIP() << "no TrueType sans font installed";
  Picture one = RenderTrueTypeText("> Oops!", 15, 0xFFFFFF, 0);
  ASSERT_FALSE(one.Empty());
  Picture two = RenderTrueTypeText("> Oops!\n\n> Some error", 15, 0xFFFFFF, 0);
  // The blank line in the middle takes up height too, so three lines must be more than twice as
  // high as one.
  EXPECT_GT(two.Height(), one.Height() * 2);
  Picture wrapped = RenderTrueTypeText("several words that will not fit", 15, 0xFFFFFF, 60);
  EXPECT_LE(wrapped.Width(), 60);
  EXPECT_GT(wrapped.Height(), one.Height());
  // Counts clearly opaque pixels, which shows that letters were drawn and not just an empty
  // picture of the right size.
  int lit = 0;
  for (int y = 0; y < one.Height(); ++y)
    for (int x = 0; x < one.Width(); ++x) lit += one.At(x, y).a > 128;
  EXPECT_GT(lit, 10);
  EXPECT_TRUE(RenderTrueTypeText("", 15, 0xFFFFFF, 0).Empty());

  NativeText text(200, 100, "> Oops!", 15, 0xFFFFFF);
  text.background = true;
  text.backgroundColor = 0x007EB4;
  RenderBatch batch;
  text.Render(batch, Matrix{}, 1);
  // The background has no texture and the text has its own, so they cannot share a command. The
  // background comes first so that the text lies on top.
  ASSERT_EQ(batch.commands.size(), 2u);
  EXPECT_EQ(batch.commands[0].texture, nullptr);  // the background
  EXPECT_EQ(batch.vertices[0].b, 0xB4);
  // The version rises when the picture is rendered again, which is how a holder of the old one can
  // tell that its copy is out of date.
  uint64_t v = text.Rendered()->Version();
  text.SetText("> Other");
  EXPECT_GT(text.Rendered()->Version(), v);
}

}  // namespace
}  // namespace engine
