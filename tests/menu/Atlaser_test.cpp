#include "menu/Atlaser.h"

#include <gtest/gtest.h>

#include <array>
#include <pugixml.hpp>

#include "engine/Files.h"
#include "support/TempFolder.h"

namespace {

// A movie of solid frames: each scene is a list of (label, width, height); 0 x 0 is an empty frame.
struct Frame {
  std::string label;
  int w, h;
};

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
  std::vector<Frame> long_(101, Frame{"", 2, 2});
  long_[0].label = "x";
  auto movie = Make({{"logo", {{"", 5, 5}}},
                     {"anim", twelve},
                     {"gap", {{"a", 3, 3}, {"", 0, 0}, {"", 3, 3}}},
                     {"carry", {{"", 3, 3}, {"b", 3, 3}, {"b", 3, 3}}},
                     {"many", long_}});
  std::vector<std::string> names = Atlaser::FrameNames(*movie);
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
  EXPECT_EQ(r.sheet.Height(), 39 + 30);
  // The second font's glyphs sit on the second sheet.
  pugi::xml_document font;
  ASSERT_TRUE(font.load_string(r.gorbXml.c_str()));
  EXPECT_EQ(font.child("font").child("chars").child("char").attribute("y").as_int(), 9);
}

}  // namespace
