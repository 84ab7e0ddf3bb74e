#include "world/MapCheck.h"

#include "WorldTestSupport.h"
#include "engine/Files.h"

namespace world {
namespace {

Bits::Registry FixtureTiles() {
  Bits::Registry tiles;
  for (const auto& [group, file] : ReadTileFiles(test::FixtureFolder() + "Data/Bits/"))
    Bits::ReadGroup(group, *file, tiles);
  return tiles;
}

TEST(MapCheck, CleanMapHasNoProblems) {
  std::optional<std::string> text = engine::ReadFile(test::FixtureFolder() + "Maps/testseason/1.saved.xml");
  ASSERT_TRUE(text);
  EXPECT_TRUE(CheckMapText(*text, FixtureTiles()).empty());
}

TEST(MapCheck, ReportsWhatTheGameWouldSkip) {
  std::optional<std::string> text = engine::ReadFile(test::FixtureFolder() + "Maps/broken/1.xml");
  ASSERT_TRUE(text);
  std::vector<std::string> problems = CheckMapText(*text, FixtureTiles());
  const char* expected[] = {
      "<layer> at byte 228: no id",
      "<x> at byte 316: cord \"abc\" is no number",
      "<y> at byte 384: cord \"99999999999\" is out of range",
      "<y> at byte 425: no bit",
      "unknown tile ground-nothere: 1 cell(s), the first at 1,4 of layer 3",
      "<trigger> at byte 117: y \"q\" is no number",
      "<body> at byte 16: no name",
      "<body> at byte 35: x \"zz\" is no number",
  };
  ASSERT_EQ(problems.size(), std::size(expected));
  for (size_t i = 0; i < problems.size(); ++i)
    EXPECT_NE(problems[i].find(expected[i]), std::string::npos) << problems[i];
}

TEST(MapCheck, ReportsFileLevelMistakes) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"<map><bits>", "not a readable XML file"},
      {"<level/>", "the root element is <level>, not <map>"},
      {R"(<map><infos><info name="gravty" value="1"/></infos></map>)", "unknown setting \"gravty\""},
      {R"(<map><triggers><trigger x="0" y="0" w="1" h="1" code=""/></triggers></map>)",
       "has no script and is ignored"},
      {R"(<map><bits><layer id="3"><x cord="0"><y cord="0" bit="ground-dust"/></x><x cord="0">
          <y cord="0" bit="ground-grass"/></x></layer></bits></map>)",
       "cell 0,0 of layer 3 is given more than once"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems = CheckMapText(c.text, FixtureTiles());
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
  }
}

}  // namespace
}  // namespace world
