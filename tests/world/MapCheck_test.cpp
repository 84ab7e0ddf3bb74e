/*
 * Feeds map texts to CheckMapText with a tile registry and compares the problems it returns with
 * the expected wording. The texts run from a saved map and a broken fixture to one-mistake
 * snippets and damaged copies of a real map. One test also runs the game's settings reader over
 * the checked text, so that the two cannot drift apart. The readers keep their results in static
 * state, so the tests that call them end by resetting it.
 */
#include "world/MapCheck.h"

#include "WorldTestSupport.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "support/Scoped.h"
#include "world/MapSettings.h"
#include "world/MapXML.h"

namespace world {
namespace {

Bits::Registry FixtureTiles() {
  Bits::Registry tiles;
  for (const auto& [group, file] : ReadTileFiles(test::FixtureFolder() + "Data/Bits/"))
    Bits::ReadGroup(group, *file, tiles);
  return tiles;
}

TEST(MapCheck, CleanMapHasNoProblems) {
  // The saved form is used because the raw 1.xml names ground-nothere, a tile the registry lacks,
  // which would be reported.
  std::optional<std::string> text = engine::ReadFile(test::FixtureFolder() + "Maps/testseason/1.saved.xml");
  ASSERT_TRUE(text);
  EXPECT_TRUE(CheckMapText(*text, FixtureTiles()).empty());
}

TEST(MapCheck, ReportsWhatTheGameWouldSkip) {
  std::optional<std::string> text = engine::ReadFile(test::FixtureFolder() + "Maps/broken/1.xml");
  ASSERT_TRUE(text);
  std::vector<std::string> problems = CheckMapText(*text, FixtureTiles());
  // The list is compared index by index, so the order counts: layers, then unknown tiles, triggers
  // and bodies, although the trigger at byte 117 and the bodies at 16 and 35 come earlier in the
  // file.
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
  // Has to stop the test on a mismatch, as the loop runs to problems.size() and a longer list
  // would read past expected.
  ASSERT_EQ(problems.size(), std::size(expected));
  for (size_t i = 0; i < problems.size(); ++i)
    EXPECT_NE(problems[i].find(expected[i]), std::string::npos) << problems[i];
}

TEST(MapCheck, ReportsFileLevelMistakes) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Each text must give exactly one problem. The numbers break different limits: 2147483648 is one
  // more than the largest 32-bit int, 1e999 and -2E400 overflow a double, and 1e308 fits a double
  // but not the range for gravity.
  const Case cases[] = {
      {"<map><bits>", "not a readable XML file"},
      {"<level/>", "the root element is <level>, not <map>"},
      {R"(<map><infos><info name="gravty" value="1"/></infos></map>)", "unknown setting \"gravty\""},
      {R"(<map><triggers><trigger x="0" y="0" w="1" h="1" code=""/></triggers></map>)",
       "has no script and is ignored"},
      {R"(<map><bits><layer id="3"><x cord="0"><y cord="0" bit="ground-dust"/></x><x cord="0">
          <y cord="0" bit="ground-grass"/></x></layer></bits></map>)",
       "cell 0,0 of layer 3 is given more than once"},
      // settings the game refuses or changes
      {R"(<map><infos><info name="back" value="/etc/passwd"/></infos></map>)",
       "back \"/etc/passwd\" is refused"},
      {R"(<map><infos><info name="back" value="../up"/></infos></map>)", "back \"../up\" is refused"},
      {R"(<map><infos><info name="back" value="a\b"/></infos></map>)", "is refused"},
      {R"(<map><infos><info name="back" value="c:sky"/></infos></map>)", "is refused"},
      {R"(<map><infos><info name="back" value="sky&#10;x"/></infos></map>)", "is refused"},
      {R"(<map><bits><layer id="3"><x cord="1e999"><y cord="0" bit="ground-dust"/></x></layer></bits></map>)",
       "cord \"1e999\" is out of range"},
      {R"(<map><bodys><body name="a" x="0" y="-2E400"/></bodys></map>)", "y \"-2E400\" is out of range"},
      {R"(<map><infos><info name="landingX" value="1e999"/></infos></map>)",
       "landingX \"1e999\" is out of range, read as 0"},
      {R"(<map><infos><info name="landingY" value="2147483648"/></infos></map>)",
       "landingY \"2147483648\" is out of range, read as 0"},
      {R"(<map><infos><info name="landingY" value="west"/></infos></map>)", "is no number, read as 0"},
      {R"(<map><infos><info name="gravity" value="1e308"/></infos></map>)",
       "gravity \"1e308\" is out of range, read as 9.8"},
      {R"(<map><infos><info name="gravity" value="heavy"/></infos></map>)", "is no number, read as 9.8"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems = CheckMapText(c.text, FixtureTiles());
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
  }
}

// The game's reader takes the same values as the check says, and traces the same lines.
TEST(MapCheck, TheGameReaderTracesWhatTheCheckReports) {
  const char* text =
      R"(<map><infos><info name="landingX" value="1e999"/><info name="landingY" value="-2147483648"/>
      <info name="gravity" value="-1e308"/><info name="back" value="..\sky"/></infos></map>)";
  std::vector<std::string> problems = CheckMapText(text, FixtureTiles());
  ASSERT_EQ(problems.size(), 4u);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text));
  {
    testsupport::ScopedTraceCapture capture;
    // Throws away lines traced earlier, so the comparison sees those of ReadMapSettings alone.
    engine::TakeTraceLines();
    MapSettings::ReadMapSettings(doc);
    // Whole lines are compared, in order: a message reworded in the check or the reader alone
    // fails here.
    EXPECT_EQ(engine::TakeTraceLines(), problems);
  }
  EXPECT_EQ(MapSettings::POINT_PLAYER, (RealPoint{0, 0}));
  EXPECT_EQ(MapSettings::GRAVITY, 9.8);
  EXPECT_EQ(MapSettings::BACKGROUND, "bluecity");
  // Values in range pass as they are, without a word.
  ASSERT_TRUE(doc.load_string(
      R"(<map><infos><info name="landingX" value="-40.7"/><info name="landingY" value="268435456"/>
      <info name="gravity" value="-1000"/><info name="back" value="blackCOLOR"/></infos></map>)"));
  {
    testsupport::ScopedTraceCapture capture;
    MapSettings::ReadMapSettings(doc);
    EXPECT_TRUE(engine::TakeTraceLines().empty());
  }
  // The fraction is cut toward zero, -40.7 to -40, where flooring would give -41.
  EXPECT_EQ(MapSettings::POINT_PLAYER, (RealPoint{-40, 268435456}));
  EXPECT_EQ(MapSettings::GRAVITY, -1000);
  EXPECT_EQ(MapSettings::BACKGROUND_TYPE, "color");
  MapSettings::Reset();
}

}  // namespace
}  // namespace world

namespace world {
namespace {

// Map files come from outside: every cut-off or garbled variant of a real one must read
// without harm, through every reader of a map document.
TEST(MapCheck, DamagedMapsNeverBreakTheReaders) {
  std::optional<std::string> original = engine::ReadFile(test::FixtureFolder() + "Maps/testseason/1.xml");
  ASSERT_TRUE(original);
  Bits::Registry tiles = FixtureTiles();
  XmlDocuments tileFiles = ReadTileFiles(test::FixtureFolder() + "Data/Bits/");
  engine::EnableTraceCapture(false);
  // The check gets the text even when it does not parse; the readers follow for texts that do.
  // Tiles are loaded anew each time, since GetAllMapBits prunes them to what one map needs.
  auto readAll = [&](const std::string& text) {
    CheckMapText(text, tiles);
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return;
    test::ResetWorld();
    MapSettings::SetLayers();
    Bits::GetAllBits(tileFiles);
    MapSettings::ReadMapSettings(doc);
    MapBitsReader::GetAllMapBits(doc);
    MapBodyAnalyser::FillBodyUseList(doc, {"hero"}, "goose");
    // No picture sets the sizes here, so each tile gets 32 by 32, two cells each way, which brings
    // link cells into play. BITS is dereferenced, so GetAllMapBits has to run first.
    for (auto& [name, bit] : *Bits::BITS) bit->w = bit->h = 32;
    MapReader::ReadMapData(doc);
    Map::FlushMap([](const MapBitPtr&) {});
    MapXML::GetMapText();
  };
  for (size_t n = 0; n <= original->size(); ++n) readAll(original->substr(0, n));
  // There is no expectation: the test passes by running to its end. With the N + 1 prefixes above,
  // four characters per byte make 5N + 1 runs for a file of N bytes.
  for (size_t i = 0; i < original->size(); ++i) {
    for (char c : {'-', '9', '"', '.'}) {
      std::string garbled = *original;
      garbled[i] = c;
      readAll(garbled);
    }
  }
  test::ResetWorld();
}

}  // namespace
}  // namespace world
