/*
 * Builds small clips from XML text, lets FontMaker turn their frames into a font description and a
 * glyph sheet, and compares both with exact values. Clip and Glyph write the input, one frame for
 * each glyph, and the frame's label decides which character it stands for. The glyphs are packed
 * either into a sheet of the font's own or by a function the caller passes in, and the tests
 * follow both ways. For the drawing itself the reference is a second, slower path, which shows
 * each frame, draws it alone and packs the pictures with the same packer.
 */
#include "shell/FontMaker.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/Strings.h"
#include "engine/Trace.h"
#include "shell/ShelfPacker.h"
#include "support/Scoped.h"

namespace {

using shell::FontMaker;

// The second scene holds a glyph "Z" that must not turn up in any font, since only the first scene
// is read. On a parse error the result is null, so callers assert on it before use.
std::shared_ptr<engine::Movie> Clip(const std::string& frames) {
  std::string error;
  auto m = engine::ParseMovie(
      "<movie><scene name='glyphs'>" + frames +
          "</scene><scene name='more'><frame label='Z'><marker width='1' height='1'/></frame>"
          "</scene></movie>",
      "", "font", &error);
  EXPECT_TRUE(m) << error;
  return m;
}

// The marker gives the glyph its size without drawing anything. With ink, a white bar one pixel
// high lies along the top edge, so a test can find the glyph in the sheet. The height may have a
// fraction.
std::string Glyph(const std::string& label, int w, float h, bool ink = false) {
  std::string size = "width='" + std::to_string(w) + "' height='" + engine::ShortestNumber(h) + "'";
  std::string frame = label.empty() ? "<frame>" : "<frame label='" + label + "'>";
  frame += "<marker " + size + "/>";
  if (ink)
    frame +=
        "<shape points='0,0 " + std::to_string(w) + ",0 " + std::to_string(w) + ",1 0,1' fill='#FFFFFF'/>";
  return frame + "</frame>";
}

// Letters as themselves, "@" and a character for the others, a descender, a two-letter label, an
// unlabelled frame, a marker with no character and a glyph that draws nothing.
std::string Fixture() {
  // "@@" stands for the at sign itself and "@ " for the space. Of "Bee" only the first letter
  // counts. The lone "@" and the unlabelled frame give no entry, while "~" gets one although it is
  // empty.
  return Glyph("A", 5, 8, true) + Glyph("@5", 4, 8) + Glyph("д", 5, 9) + Glyph("@@", 6, 8) +
         Glyph("@ ", 3, 8) + Glyph("@", 3, 8) + Glyph("Bee", 5, 8) + Glyph("", 5, 8) + "<frame label='~'/>";
}

// Glyphs stand one pixel apart: widths 5, 4, 5, 6, 3 and 5 put them at x = 0, 6, 11, 17, 24 and
// 28. The sheet ends with the last glyph, 28 + 5 = 33, and is as high as the tallest, 9. The
// advance is the width plus 1, so the empty "~" still moves the pen by 1. The font size is the
// height of the first glyph, 8, not that of the tallest.
TEST(FontMaker, WritesTheDescriptionAndPacksItsOwnSheet) {
  auto clip = Clip(Fixture());
  ASSERT_TRUE(clip);
  testsupport::ScopedTraceCapture capture;
  FontMaker font("pixomamoder", *clip);
  auto lines = engine::TakeTraceLines();
  EXPECT_EQ(
      font.FontXML,
      "<font>\n"
      "<info face=\"pixomamoder\" size=\"8\"/>\n"
      "<common lineHeight='8'/>\n"
      "<pages>\n"
      "<page id='0'/>\n"
      "</pages>\n"
      "<chars>\n"
      "<char id='65' x='0' y='0' width='5' height='8' xoffset='0' yoffset='0' xadvance='6' page='0'/>\n"
      "<char id='53' x='6' y='0' width='4' height='8' xoffset='0' yoffset='0' xadvance='5' page='0'/>\n"
      "<char id='1076' x='11' y='0' width='5' height='9' xoffset='0' yoffset='0' xadvance='6' page='0'/>\n"
      "<char id='64' x='17' y='0' width='6' height='8' xoffset='0' yoffset='0' xadvance='7' page='0'/>\n"
      "<char id='32' x='24' y='0' width='3' height='8' xoffset='0' yoffset='0' xadvance='4' page='0'/>\n"
      "<char id='66' x='28' y='0' width='5' height='8' xoffset='0' yoffset='0' xadvance='6' page='0'/>\n"
      "<char id='126' x='0' y='0' width='0' height='0' xoffset='0' yoffset='0' xadvance='1' page='0'/>\n"
      "</chars>\n"
      "</font>");
  ASSERT_TRUE(font.FontBitmapData);
  EXPECT_EQ(font.FontBitmapData->Width(), 33);
  EXPECT_EQ(font.FontBitmapData->Height(), 9);
  // The last pixel of the bar on "A", which shows that the glyph was drawn at its place and in
  // full width.
  EXPECT_EQ(font.FontBitmapData->At(4, 0), (engine::Pixel{255, 255, 255, 255}));
  EXPECT_EQ(lines, (std::vector<std::string>{"[FONT pixomamoder: label \"@\" names no character]",
                                             "[FONT pixomamoder: glyph \"~\" draws nothing]"}));
  // Clean gives up both results, the text and the picture.
  font.Clean();
  EXPECT_TRUE(font.FontXML.empty());
  EXPECT_FALSE(font.FontBitmapData);
}

TEST(FontMaker, StartsRowsPastTheLimitAndAddsFromY) {
  // Two glyphs of 600 and the gap between them need 1201 pixels, more than a row takes, so each
  // starts a row. Rows are one pixel apart too: y = 0, then 8 + 1 = 9, then 9 + 9 + 1 = 19. With
  // 30 added these are 30, 39 and 49, and the sheet is 19 + 8 = 27 high.
  auto clip = Clip(Glyph("a", 600, 8) + Glyph("b", 600, 9) + Glyph("c", 600, 8));
  ASSERT_TRUE(clip);
  FontMaker font("gorb", *clip, 30);
  EXPECT_NE(font.FontXML.find("<char id='97' x='0' y='30' "), std::string::npos);
  EXPECT_NE(font.FontXML.find("<char id='98' x='0' y='39' "), std::string::npos);
  EXPECT_NE(font.FontXML.find("<char id='99' x='0' y='49' "), std::string::npos);
  ASSERT_TRUE(font.FontBitmapData);  // the sheet itself does not move
  EXPECT_EQ(font.FontBitmapData->Width(), 600);
  EXPECT_EQ(font.FontBitmapData->Height(), 27);
}

TEST(FontMaker, HandsGlyphsToAPlaceFunction) {
  auto clip = Clip(Glyph("x", 4, 9.5f) + Glyph("y", 3, 8));
  ASSERT_TRUE(clip);
  std::vector<engine::IntRect> given;
  FontMaker font("gorb", *clip, 7, [&](engine::Picture glyph) {
    // The size is stored before the position is worked out, so the first glyph lands at x = 110
    // and the second at 120.
    given.push_back({0, 0, glyph.Width(), glyph.Height()});
    return engine::IntRect{100 + 10 * static_cast<int>(given.size()), 50, glyph.Width(), glyph.Height()};
  });
  ASSERT_EQ(given.size(), 2u);
  EXPECT_EQ(given[0].width, 4);
  EXPECT_EQ(given[0].height, 9);  // fractions dropped
  // With a place function the pictures belong to the caller, so the font keeps no sheet.
  EXPECT_FALSE(font.FontBitmapData);
  // The size keeps its fraction; the positions are the function's, without fromY.
  EXPECT_NE(font.FontXML.find("<info face=\"gorb\" size=\"9.5\"/>\n<common lineHeight='9.5'/>"),
            std::string::npos);
  EXPECT_NE(font.FontXML.find(
                "<char id='120' x='110' y='50' width='4' height='9' xoffset='0' yoffset='0' xadvance='5'"),
            std::string::npos);
  EXPECT_NE(font.FontXML.find("<char id='121' x='120' y='50' width='3' height='8'"), std::string::npos);
}

// The glyph sheet as the glyphs' frames draw one by one, each shown, drawn into a picture of its
// own and packed.
engine::Picture GlyphByGlyph(engine::Movie& clip) {
  clip.GotoFrameNumber(1, 0);
  // The limit has to be the one FontMaker packs with, or rows would break elsewhere and the sheets
  // could not match.
  shell::ShelfPacker packer(shell::ShelfPacker::kFontLimit);
  std::vector<shell::PlacedPicture> placed;
  for (const engine::FrameLabel& label : clip.SceneLabels(0)) {
    clip.GotoFrameNumber(label.frameNumber, 0);
    engine::Picture glyph = clip.Draw();
    // An empty glyph takes no room in the sheet, so it must not reach the packer.
    if (glyph.Empty()) continue;
    engine::IntRect r = packer.Place(glyph.Width(), glyph.Height());
    placed.push_back({std::move(glyph), r.x, r.y});
  }
  return shell::ComposeSheet(placed);
}

// Glyphs are drawn straight into the sheet, and without showing their frames when code has not
// changed the clip: the sheet must hold what each frame draws alone, also for a clip whose named
// child carries a change by code from frame to frame.
TEST(FontMaker, TheSheetHoldsWhatEachGlyphFrameDrawsAlone) {
  // The points lie between pixels, left of the origin and under half transparency, where drawing
  // into a shared sheet could differ from drawing alone. "ink" occurs in all three frames, so a
  // change made to it once has to last through them.
  const std::string frames =
      "<frame label='a'><marker width='5' height='8'/><shape name='ink' points='0.4,0.3 4.6,1 2,7.8' "
      "fill='#FFFFFF'/></frame>"
      "<frame label='b'><shape name='ink' points='-1,0 3,0 3,9 -1,9' fill='#FFFFFF80'/>"
      "<shape points='1,1 2,1 2,2' fill='#FF0000'/></frame>"
      "<frame label='c'><shape name='ink' points='0,0 6.5,0 6.5,8.5' fill='#00FF00'/></frame>";
  std::optional<engine::Picture> asRead;
  // The untouched clip comes first, because its sheet is kept for the comparison in the second
  // round.
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed by code" : "as read");
    // Two clips from the same text: making the font moves the playhead, and the reference must not
    // start from that state. The change of alpha goes to both.
    auto clip = Clip(frames), reference = Clip(frames);
    ASSERT_TRUE(clip && reference);
    if (changed)
      for (engine::Movie* m : {clip.get(), reference.get()}) m->ChildByName("ink")->SetAlpha(0.5f);
    FontMaker font("f", *clip);
    ASSERT_TRUE(font.FontBitmapData);
    EXPECT_EQ(*font.FontBitmapData, GlyphByGlyph(*reference));
    EXPECT_EQ(clip->CurrentFrameNumber(), 3) << "the playhead ends on the last glyph";
    if (!changed) asRead = font.FontBitmapData;
    // If both paths ignored the alpha, the sheets would still be equal. Only the difference from
    // the first round proves that the change was drawn.
    if (changed) EXPECT_NE(*font.FontBitmapData, *asRead) << "the change shows";
  }
}

TEST(FontMaker, FaceNamesAreEscaped) {
  auto clip = Clip(Glyph("a", 1, 1));
  ASSERT_TRUE(clip);
  // The face stands in an attribute between double quotes, so a quote in the name would end it
  // early and a bare ampersand would make the XML invalid.
  EXPECT_NE(FontMaker("a\"&b", *clip).FontXML.find("face=\"a&quot;&amp;b\""), std::string::npos);
}

}  // namespace
