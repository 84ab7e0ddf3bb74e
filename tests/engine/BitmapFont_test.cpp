// Font XML read into a bitmap font, and text laid out in it.
#include <gtest/gtest.h>

#include "engine/Display.h"

namespace {

// A font whose <info>, <common> and glyph attributes are the given texts; A, B and C are 4 x 8.
std::shared_ptr<engine::BitmapFont> Font(const std::string& info, const std::string& common = "") {
  std::string xml = "<font><info face='t' " + info + "/><common " + common + "/><chars>";
  for (char c : std::string("ABC"))
    xml += "<char id='" + std::to_string(int(c)) + "' x='0' y='0' width='4' height='8' xadvance='5'/>";
  xml += "</chars></font>";
  std::string error;
  auto font = engine::BitmapFont::FromXml(engine::Texture::FromPicture(engine::Picture(16, 16)), xml, &error);
  EXPECT_TRUE(font) << error;
  return font;
}

TEST(BitmapFont, LinesShownFollowTheLineHeightWhateverItsSize) {
  struct Case {
    const char* info;
    const char* common;
    float boxHeight;
    int lines;
  } cases[] = {
      {"size='8'", "", 40, 3},      // room for all three
      {"size='8'", "", 17, 2},      // two lines fit
      {"size='8'", "", -5, 1},      // the first line always shows
      {"size='1e-38'", "", 40, 3},  // so many lines would fit that no count could hold them
      {"size='8'", "lineHeight='1e-38'", 40, 3},
      {"size='nan'", "lineHeight='nan'", 40, 3},  // no usable height: nothing is cut
  };
  for (const Case& c : cases) {
    auto font = Font(c.info, c.common);
    ASSERT_TRUE(font);
    engine::RegisterBitmapFont("linetest", font);
    engine::TextField field(100, c.boxHeight, "A\nB\nC", "linetest", 0, 0xFFFFFF);
    EXPECT_EQ(field.NumLines(), c.lines) << c.info << " " << c.common << " in " << c.boxHeight;
    engine::UnregisterBitmapFont("linetest");
  }
}

}  // namespace
