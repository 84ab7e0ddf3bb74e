/*
 * Tests how a menu movie and two fonts are packed into one sheet with a region list and two font
 * descriptions. Small movies written as XML check the frame names and the placing, where every
 * coordinate can be worked out by hand. The last test draws each frame and glyph of the shipped
 * files alone, puts it where the lists say, and compares the whole result with the built sheet. It
 * depends on both sides walking scenes and frames in the same order.
 */
#include "menu/Atlaser.h"

#include <gtest/gtest.h>

#include <array>
#include <pugixml.hpp>

#include "engine/Files.h"
#include "engine/Movie.h"
#include "support/Scoped.h"
#include "support/TempFolder.h"

namespace {

// A movie of solid frames: each scene is a list of (label, width, height); 0 x 0 is an empty frame.
struct Frame {
  std::string label;
  int w, h;
};

// Turns the lists into movie XML and parses it. A frame without a label gets no label attribute,
// and one of width 0 gets no shape, so it draws nothing but still counts as a frame.
std::shared_ptr<engine::Movie> Make(const std::vector<std::pair<std::string, std::vector<Frame>>>& scenes) {
  std::string xml = "<movie>";
  for (const auto& [name, frames] : scenes) {
    xml += "<scene name=\"" + name + "\">";
    for (const Frame& f : frames) {
      xml += "<frame" + (f.label.empty() ? std::string() : " label=\"" + f.label + "\"") + ">";
      if (f.w > 0)
        xml += "<shape points=\"0,0 " + std::to_string(f.w) + ",0 " + std::to_string(f.w) + "," +
               std::to_string(f.h) + " 0," + std::to_string(f.h) + "\" fill=\"#FF0000\"/>";
      xml += "</frame>";
    }
    xml += "</scene>";
  }
  xml += "</movie>";
  std::string error;
  auto movie = engine::ParseMovie(xml, "/", "test", &error);
  EXPECT_TRUE(movie) << error;
  return movie;
}

// Two glyphs, "a" and "b", each 4 wide; the height sets how tall the font's strip on the sheet
// becomes.
std::shared_ptr<engine::Movie> Font(int glyphHeight) {
  std::string xml = "<movie><scene name=\"glyphs\">";
  for (const char* c : {"a", "b"})
    xml += std::string("<frame label=\"") + c + "\"><shape points=\"0,0 4,0 4," +
           std::to_string(glyphHeight) + " 0," + std::to_string(glyphHeight) +
           "\" fill=\"#FFFFFF\"/></frame>";
  xml += "</scene></movie>";
  return engine::ParseMovie(xml, "/", "font");
}

TEST(Atlaser, NamesFramesInOneWalkOverAllScenes) {
  std::vector<Frame> twelve(12, Frame{"", 4, 4});
  twelve[0].label = "run";
  // 101 frames, so the counter runs from 00 to 100 and has to grow from two digits to three.
  std::vector<Frame> long_(101, Frame{"", 2, 2});
  long_[0].label = "x";
  auto movie = Make({{"logo", {{"", 5, 5}}},
                     {"anim", twelve},
                     {"gap", {{"a", 3, 3}, {"", 0, 0}, {"", 3, 3}}},
                     {"carry", {{"", 3, 3}, {"b", 3, 3}, {"b", 3, 3}}},
                     {"many", long_}});
  std::vector<std::string> names = Atlaser::FrameNames(*movie);
  // The terms are the scenes' frame counts in order, so "gap" starts at 13, "carry" at 16 and
  // "many" at 19.
  ASSERT_EQ(names.size(), 1u + 12 + 3 + 3 + 101);
  EXPECT_EQ(names[0], "logo");
  EXPECT_EQ(names[1], "anim-run_00");
  EXPECT_EQ(names[12], "anim-run_11");
  EXPECT_EQ(names[13], "gap-a_00");
  EXPECT_EQ(names[14], "") << "an empty frame gives no region";
  EXPECT_EQ(names[15], "gap-a_02") << "but the counter advances";
  EXPECT_EQ(names[16], "carry-a_00") << "the label carries into a new scene, the counter restarts";
  EXPECT_EQ(names[17], "carry-b_00");
  EXPECT_EQ(names[18], "carry-b_01") << "the same label again does not restart";
  EXPECT_EQ(names[19 + 99], "many-x_99");
  EXPECT_EQ(names[19 + 100], "many-x_100");
}

TEST(Atlaser, PacksBelowBothGlyphSheetsInRowsOf2000) {
  auto movie = Make({{"wide", {{"a", 1200, 10}, {"b", 1200, 30}, {"c", 700, 5}}}});
  auto pixo = Font(8);
  auto gorb = Font(18);
  Atlaser::Result r = Atlaser::Build(*movie, *pixo, *gorb);
  // Each font's strip is followed by one empty pixel row: 8 + 1 + 18 + 1 = 28.
  EXPECT_EQ(r.framesTop, 8 + 1 + 18 + 1);
  pugi::xml_document list;
  ASSERT_TRUE(list.load_string(r.regionList.c_str()));
  std::vector<std::array<int, 3>> got;  // x, y, height
  for (auto st : list.child("TextureAtlas").children("SubTexture"))
    got.push_back({st.attribute("x").as_int(), st.attribute("y").as_int(), st.attribute("height").as_int()});
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], (std::array<int, 3>{0, 28, 10}));
  EXPECT_EQ(got[1], (std::array<int, 3>{0, 28 + 10 + 1, 30})) << "1200 + 1 + 1200 passes 2000";
  EXPECT_EQ(got[2], (std::array<int, 3>{1201, 39, 5})) << "1201 + 700 still fits";
  // The last row is as high as its tallest frame, 30, not the 5 of the frame placed last.
  EXPECT_EQ(r.sheet.Height(), 39 + 30);
  // The second font's glyphs sit on the second sheet.
  pugi::xml_document font;
  ASSERT_TRUE(font.load_string(r.gorbXml.c_str()));
  // The strip of the first font is 8 high and one row stays free, so this one begins at y = 9.
  EXPECT_EQ(font.child("font").child("chars").child("char").attribute("y").as_int(), 9);
}

// The atlas holds, at every place its region list and font descriptions give, exactly what that
// frame or glyph draws when shown on its own, and nothing anywhere else: checked on the shipped
// menu movie and fonts, which the atlas draws straight into its sheet without showing them.
TEST(Atlaser, EveryRegionOfTheShippedAtlasHoldsWhatItsFrameDrawsAlone) {
  // Has to come before AppFolder is read, as it points that folder at the shipped data.
  testsupport::ScopedAppFolder app(BLAST_DATA_DIR);
  const std::string data = engine::AppFolder();
  auto menu = engine::ReadMovie(data + "Menu/redmenu");
  auto pixo = engine::ReadMovie(data + "Data/Font/pixomamoder");
  auto gorb = engine::ReadMovie(data + "Data/Font/gorb");
  ASSERT_TRUE(menu && pixo && gorb);
  // Build works on clones, so the frames it moves to do not disturb the clips stepped through
  // below.
  Atlaser::Result r = Atlaser::Build(*menu->Clone(), *pixo->Clone(), *gorb->Clone());

  // Starts out as large as the sheet and blank, and receives only what the lists account for.
  engine::Picture want(r.sheet.Width(), r.sheet.Height());
  auto put = [&](const engine::Picture& drawn, int x, int y, int w, int h, const std::string& what) {
    EXPECT_EQ(drawn.Width(), w) << what;
    EXPECT_EQ(drawn.Height(), h) << what;
    want.Copy(drawn, {0, 0, drawn.Width(), drawn.Height()}, x, y);
  };
  pugi::xml_document list;
  ASSERT_TRUE(list.load_string(r.regionList.c_str()));
  auto region = list.child("TextureAtlas").children("SubTexture").begin();
  int regions = 0;
  // Frame numbers start at 1, scene numbers at 0.
  for (int scene = 0; scene < menu->NumScenes(); ++scene)
    for (int frame = 1; frame <= menu->SceneFrameCount(scene); ++frame) {
      menu->GotoFrameNumber(frame, scene);
      engine::Picture drawn = menu->Draw();
      // An empty frame has no entry in the region list, so the region iterator must stay where it
      // is.
      if (drawn.Empty()) continue;
      ASSERT_NE(region, list.child("TextureAtlas").children("SubTexture").end());
      put(drawn, region->attribute("x").as_int(), region->attribute("y").as_int(),
          region->attribute("width").as_int(), region->attribute("height").as_int(),
          region->attribute("name").value());
      ++region;
      ++regions;
    }
  // Guards against passing on an almost empty movie.
  EXPECT_GT(regions, 50);
  for (auto [clip, xml] : {std::pair{pixo.get(), &r.pixoXml}, {gorb.get(), &r.gorbXml}}) {
    pugi::xml_document font;
    ASSERT_TRUE(font.load_string(xml->c_str()));
    auto ch = font.child("font").child("chars").children("char").begin();
    for (const engine::FrameLabel& label : clip->SceneLabels(0)) {
      clip->GotoFrameNumber(label.frameNumber, 0);
      engine::Picture drawn = clip->Draw();
      if (!drawn.Empty())
        put(drawn, ch->attribute("x").as_int(), ch->attribute("y").as_int(), ch->attribute("width").as_int(),
            ch->attribute("height").as_int(), label.name);
      // Unlike regions, every labelled glyph has a char entry, even an empty one, so this steps on
      // outside the if.
      ++ch;
    }
  }
  // Comparing whole pictures also catches stray pixels between regions and frames that overlap.
  EXPECT_TRUE(r.sheet == want);
}

}  // namespace
