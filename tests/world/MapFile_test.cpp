/*
 * Takes map documents through reading, the load pass and writing, and checks the lists of tiles
 * and bodies a map needs. ReadMapData fills the cell store, bounds, triggers and bodies,
 * ReadMapSettings the settings, and GetMapText turns all of it back into text. These results live
 * in static members that the tests share, so the order of calls matters: tiles have to be
 * published before a map is read, and the state has to be reset before a map is read back for
 * comparison. Mistakes in a document show up as trace lines, which the tests take and match by
 * their beginnings.
 */
#include <algorithm>
#include <optional>

#include "WorldTestSupport.h"
#include "engine/Files.h"
#include "world/MapFillGroups.h"
#include "world/MapXML.h"

namespace world {
namespace {

using test::FixtureDoc;
using test::WorldTest;

// Callers often pass the result on as *Doc(...): the temporary document lives until the end of
// that statement, so a test that looks at its nodes later has to keep it in a variable.
XmlDocument Doc(const std::string& text) {
  return ParseXml(text, "test");
}

// Makes the body elements that GetMapText takes as text. Names are escaped because they stand
// inside quotes, and positions lose their fraction, so 3848.5 would be written as 3848. An empty
// list gives an empty string.
std::string BodyText(const std::vector<eB>& bodys) {
  std::string out;
  for (const eB& b : bodys)
    out += "<body name=\"" + MapXML::EscapeAttribute(b.name) + "\" x=\"" + std::to_string(int(b.x)) +
           "\" y=\"" + std::to_string(int(b.y)) + "\"/>";
  return out;
}

class MapFileTest : public WorldTest {
 protected:
  // The fixture tiles published, with the sizes their pictures would give.
  void PublishFixtureTiles() {
    test::StageFixtureTiles();
    Bits::Clean();
    // A cell is 16 pixels wide, so ground-big covers two by two cells and leaves link cells, while
    // the other tiles fill one cell each.
    for (auto& [name, bit] : *Bits::BITS) bit->w = bit->h = name == "ground-big" ? 32 : 16;
  }
};

TEST_F(MapFileTest, SettingsTakeTheirDefaults) {
  struct Case {
    const char* infos;
    double gravity;
    const char* back;
    const char* type;
    std::optional<std::vector<std::string>> heroes;
  };
  // An empty value counts as not given, and so do a gravity of 0 and the heroes "null". The type
  // hangs on how the background name ends: blackCOLOR is "color", but COLORful stays "normal". An
  // empty name between commas is kept, so "a,,b" gives three heroes.
  const Case cases[] = {
      {"", 9.8, "bluecity", "normal", std::nullopt},
      {R"(<info name="gravity" value="0"/><info name="preheroes" value="null"/>)", 9.8, "bluecity", "normal",
       std::nullopt},
      {R"(<info name="gravity" value="3.5"/><info name="preheroes" value=""/><info name="back" value=""/>)",
       3.5, "bluecity", "normal", std::nullopt},
      {R"(<info name="back" value="blackCOLOR"/><info name="preheroes" value="hoveruno"/>)", 9.8,
       "blackCOLOR", "color", std::vector<std::string>{"hoveruno"}},
      {R"(<info name="back" value="COLORful"/><info name="preheroes" value="a,,b"/>)", 9.8, "COLORful",
       "normal", std::vector<std::string>{"a", "", "b"}},
      {R"(<info name="back" value="fairyPATTERN"/><info name="gravity" value="x"/>)", 9.8, "fairyPATTERN",
       "onelayerpattern", std::nullopt},
  };
  for (const Case& c : cases) {
    MapSettings::Reset();
    // Planted after the reset, so the cases that expect no heroes pass only if ReadMapSettings
    // itself clears an old list.
    MapSettings::PRESETTEDHEROES = std::vector<std::string>{"left over"};
    MapSettings::SetLayers();
    MapSettings::ReadMapSettings(*Doc(std::string("<map><infos>") + c.infos + "</infos></map>"));
    EXPECT_DOUBLE_EQ(MapSettings::GRAVITY, c.gravity) << c.infos;
    EXPECT_EQ(MapSettings::BACKGROUND, c.back) << c.infos;
    EXPECT_EQ(MapSettings::BACKGROUND_TYPE, c.type) << c.infos;
    EXPECT_EQ(MapSettings::PRESETTEDHEROES, c.heroes) << c.infos;
    EXPECT_EQ(MapSettings::CHEK_LAYER, 3);
  }
  MapSettings::ReadMapSettings(*Doc(R"(<map><infos><info name="landingX" value="136.9"/>
      <info name="landingY" value="-40"/><info name="groupfill" value="mafia"/></infos></map>)"));
  EXPECT_EQ(MapSettings::POINT_PLAYER, (RealPoint{136, -40}));
  EXPECT_EQ(MapSettings::GROUP_FILL, "mafia");
}

TEST_F(MapFileTest, ReadingFillsTheStoreTriggersAndBodies) {
  PublishFixtureTiles();
  XmlDocument doc = FixtureDoc("Maps/testseason/1.xml");
  // Starts without a list, so the assertion below shows that reading creates it.
  Map::TRIGGERS.reset();
  MapReader::ReadMapData(*doc);
  EXPECT_EQ(Map::GetMapBit(0, 0, 3)->bit->name, "ground-cityground");
  EXPECT_EQ(Map::GetMapBit(5, 1, 3)->bit->name, "ground-big");
  EXPECT_EQ(Map::GetMapBit(0, -10, 0)->bit->name, "ground-dust");
  EXPECT_FALSE(Map::GetMapBit(0, -10, 3));
  EXPECT_TRUE(test::HasTraceStartingWith(engine::TakeTraceLines(), "[Bit DNE ground-nothere]"));
  // The bounds cover the collision layer's entries, the unknown tile's included.
  EXPECT_EQ(Map::POINT_MIN, (RealPoint{-2, -10}));
  // Position 5,1 answers with ground-big, yet the largest column is 4: column 5 is covered by a
  // link cell, which has no entry in the file and does not widen the bounds.
  EXPECT_EQ(Map::POINT_MAX, (RealPoint{4, 1}));
  ASSERT_TRUE(Map::TRIGGERS);
  ASSERT_EQ(Map::TRIGGERS->size(), 1u);
  // The script comes back with its entities decoded and a carriage return as its line break.
  EXPECT_EQ(Map::TRIGGERS->at(0).code, "ontouch player\rsay \"hi & bye\"");
  EXPECT_EQ(Map::TRIGGERS->at(0).zone.height, 3);
  ASSERT_EQ(MapReader::bodys.size(), 2u);
  EXPECT_EQ(MapReader::bodys[0].name, "redbarr");
  EXPECT_EQ(MapReader::bodys[0].x, 3848);
  EXPECT_EQ(MapReader::bodys[0].y, -40);
}

TEST_F(MapFileTest, EmptyMapKeepsTheBoundsAtTheirStartValues) {
  MapReader::ReadMapData(*Doc("<map/>"));
  // The minimum starts at the largest int and the maximum at the smallest, so that a first entry
  // replaces both: one at 4,7 would make each of them 4,7. With no entry the minimum stays above
  // the maximum, and code that uses the bounds has to expect that.
  EXPECT_EQ(Map::POINT_MIN, (RealPoint{2147483647.0, 2147483647.0}));
  EXPECT_EQ(Map::POINT_MAX, (RealPoint{-2147483648.0, -2147483648.0}));
  EXPECT_TRUE(Map::TRIGGERS && Map::TRIGGERS->empty());
  EXPECT_TRUE(MapReader::bodys.empty());
  EXPECT_EQ(Map::CellCount(), 0u);
}

// Row numbers in every form a file may give them: plain digits are read directly, the rest as any
// number, and a row beyond the map's range is reported and left out.
TEST_F(MapFileTest, RowNumbersReadInEveryForm) {
  test::Publish({test::MakeBit("g-rock")});
  // Fractions are cut toward zero, so -2.9 gives -2, and text that is no number gives row 0. The
  // accepted limits shown are 2^24 - 1 and -2^24; 16777217 is 2^24 + 1 and is left out.
  struct Case {
    const char* cord;
    std::optional<int> row;  // none: left out
  } cases[] = {
      {"7", 7},
      {"-12", -12},
      {"-0", 0},
      {"007", 7},
      {"+5", 5},
      {" 6 ", 6},
      {"2.9", 2},
      {"-2.9", -2},
      {"1e1", 10},
      {"16777215", 16777215},
      {"-16777216", -16777216},
      {"16777217", std::nullopt},
      {"123456789", std::nullopt},
      {"abc", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cord);
    // Each read has to start from an empty store: if the cell at row 7 survived the first case,
    // the second would count two cells instead of one.
    MapReader::ReadMapData(*Doc(std::string(R"(<map><bits><layer id="3"><x cord="4"><y cord=")") + c.cord +
                                R"(" bit="g-rock"/></x></layer></bits></map>)"));
    if (c.row) {
      EXPECT_EQ(Map::CellCount(), 1u);
      EXPECT_TRUE(Map::GetMapBit(4, *c.row, 3));
    } else {
      EXPECT_EQ(Map::CellCount(), 0u);
      EXPECT_TRUE(test::HasTraceStartingWith(engine::TakeTraceLines(), "[MAP BAD ELEMENT"));
    }
    // Cases such as "abc" are stored and also traced, so their lines are dropped before the next
    // case looks for its own.
    engine::TakeTraceLines();
  }
}

TEST_F(MapFileTest, MalformedElementsAreReportedAndReadAsFarAsTheyGo) {
  PublishFixtureTiles();
  MapReader::ReadMapData(*FixtureDoc("Maps/broken/1.xml"));
  // Taken once and kept, because taking the lines empties the trace and several checks below need
  // them.
  std::vector<std::string> lines = engine::TakeTraceLines();
  long bad = std::count_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.starts_with("[MAP BAD ELEMENT"); });
  EXPECT_EQ(bad, 7);  // nameless body, body x, trigger y, layer id, column cord, huge row, row without a tile
  EXPECT_TRUE(test::HasTraceStartingWith(lines, "[Bit DNE ground-nothere]"));
  // The row that names no tile is looked up under an empty name, hence the space before the
  // bracket.
  EXPECT_TRUE(test::HasTraceStartingWith(lines, "[Bit DNE ]"));
  // A missing attribute and a number that is no number read as 0; only the row out of range is
  // left out.
  EXPECT_EQ(Map::CellCount(), 3u);
  EXPECT_TRUE(Map::GetMapBit(0, 0, 0));  // the layer without an id
  EXPECT_TRUE(Map::GetMapBit(0, 0, 3));  // the column "abc"
  EXPECT_TRUE(Map::GetMapBit(1, 3, 3));
  // The row without a tile still counts for the bounds, like any tile the registry lacks.
  EXPECT_EQ(Map::POINT_MIN, (RealPoint{0, 0}));
  // Row 4 comes from ground-nothere at 1,4, which left no cell; the lowest stored cell is in row
  // 3.
  EXPECT_EQ(Map::POINT_MAX, (RealPoint{1, 4}));
  ASSERT_EQ(MapReader::bodys.size(), 3u);
  // A body without a name is kept with an empty one, so the list still matches the file entry by
  // entry.
  EXPECT_EQ(MapReader::bodys[0].name, "");
  EXPECT_EQ(MapReader::bodys[0].x, 1);
  EXPECT_EQ(MapReader::bodys[1].name, "a");
  EXPECT_EQ(MapReader::bodys[1].x, 0);
  EXPECT_EQ(MapReader::bodys[2].x, 1);
  EXPECT_EQ(MapReader::bodys[2].y, -2);
  ASSERT_EQ(Map::TRIGGERS->size(), 2u);
  EXPECT_EQ(Map::TRIGGERS->at(0).code, "a");
  EXPECT_EQ(Map::TRIGGERS->at(0).zone.y, 0);
  EXPECT_EQ(Map::TRIGGERS->at(1).code, "b");
}

TEST_F(MapFileTest, WritingKeepsWhatTheFileHeldAndReadsBackTheSame) {
  PublishFixtureTiles();
  XmlDocument doc = FixtureDoc("Maps/testseason/1.xml");
  MapReader::ReadMapData(*doc);
  MapSettings::ReadMapSettings(*doc);
  Map::FlushMap();
  // The load pass has to have added its background and top decoration before the text is made;
  // without them the match with the golden file would not show that such extras are left out.
  ASSERT_TRUE(Map::GetMapBit(0, 0, 1) && Map::GetMapBit(0, 0, 1)->auto_);
  ASSERT_TRUE(Map::GetMapBit(0, -1, 5));
  Map::TRIGGERS->push_back(Trigger(0, 0, 2, 2, ""));  // never written

  std::string text = MapXML::GetMapText(BodyText(MapReader::bodys));
  std::optional<std::string> golden = engine::ReadFile(test::FixtureFolder() + "Maps/testseason/1.saved.xml");
  ASSERT_TRUE(golden);
  EXPECT_EQ(text, *golden);

  // Read back: the same cells, triggers and settings; the load pass makes the extras again.
  XmlDocument again = MapXML::GetMapXML(BodyText(MapReader::bodys));
  ASSERT_TRUE(again);
  Map::Reset();
  MapSettings::Reset();
  MapSettings::SetLayers();
  MapReader::ReadMapData(*again);
  MapSettings::ReadMapSettings(*again);
  Map::FlushMap();
  EXPECT_TRUE(Map::GetMapBit(0, 0, 1)->auto_);
  EXPECT_EQ(Map::TRIGGERS->at(0).code, "ontouch player\rsay \"hi & bye\"");
  // Writing what was read back gives the same text again, which also shows that reading replaced
  // the body list instead of adding to it.
  EXPECT_EQ(MapXML::GetMapText(BodyText(MapReader::bodys)), *golden);
}

TEST_F(MapFileTest, BodyTextThatIsNoElementsIsNotWritten) {
  MapSettings::ReadMapSettings(*Doc("<map/>"));
  // Pasted in as it is, this text would close the bodies section early and open another, spoiling
  // the whole document. It is refused as a whole, so even its well-formed first body is missing
  // and the section stays empty.
  std::string text = MapXML::GetMapText(R"(<body name="a" x="1" y="2"/></bodys><bits>)");
  EXPECT_NE(text.find("  <bodys>\n  </bodys>\n"), std::string::npos);
  EXPECT_TRUE(Doc(text));
  EXPECT_TRUE(test::HasTraceStartingWith(engine::TakeTraceLines(), "[MAP BODIES NOT WRITTEN"));
  // Well-formed text passes through unchanged: &amp; is not escaped a second time.
  EXPECT_NE(MapXML::GetMapText(R"(<body name="a&amp;b" x="1" y="2"/>)")
                .find(R"(<body name="a&amp;b" x="1" y="2"/>)"),
            std::string::npos);
}

TEST_F(MapFileTest, NeededTilesCloseOverLinksAndPruneTheRest) {
  test::StageFixtureTiles();
  XmlDocument doc = FixtureDoc("Maps/testseason/1.xml");
  MapBitsReader::GetAllMapBits(*doc);
  // Each tile is listed once, and ground-nothere stays in the list although the registry lacks it.
  EXPECT_EQ(MapBitsReader::AllMapBits,
            (std::vector<std::string>{"ground-cityground", "ground-nothere", "ground-crate", "ground-big",
                                      "ground-dust", "ground-grass", "ground-cityback", "ground-rubble"}));
  EXPECT_TRUE(test::HasTraceStartingWith(engine::TakeTraceLines(), "(*)[Bit BDE: ground-nothere]"));
  EXPECT_EQ(MapBitsReader::BitCallBodys, (std::vector<std::string>{"nudezombie"}));
  ASSERT_TRUE(Bits::BITS);
  EXPECT_FALSE(Bits::ALLBITS);
  std::vector<std::string> published;
  for (const auto& [name, bit] : *Bits::BITS) published.push_back(name);
  // Nine tiles remain: the eight listed above without ground-nothere make seven, and apmb-bld and
  // apmb-spark are kept without being listed.
  EXPECT_EQ(published, (std::vector<std::string>{"apmb-bld", "apmb-spark", "ground-big", "ground-cityback",
                                                 "ground-cityground", "ground-crate", "ground-dust",
                                                 "ground-grass", "ground-rubble"}));
  // The link does not own its tile, so lock() finds ground-dust only because pruning kept it in
  // the registry.
  EXPECT_EQ(Bits::Get("ground-rubble")->bitBackground.lock(), Bits::Get("ground-dust"));

  MapSettings::ReadMapSettings(*doc);
  // The heroes come first and keep their duplicates. nudezombie comes from BitCallBodys, so
  // GetAllMapBits has to run before this call.
  MapBodyAnalyser::FillBodyUseList(*doc, {"hero1", "hero1"}, "goose");
  EXPECT_EQ(MapBodyAnalyser::BodyUseList,
            (std::vector<std::string>{"hero1", "hero1", "nudezombie", "mariozi", "goose", "redbarr"}));
}

TEST_F(MapFileTest, TilesNameTheBodiesTheyPlace) {
  test::StageFixtureTiles();
  // The document has no bodies or settings, so the names found below come from its tiles or from
  // the arguments.
  XmlDocument doc = Doc(R"(<map><bits><layer id="3"><x cord="0">
      <y cord="0" bit="ground-spawner"/><y cord="1" bit="ground-mover"/><y cord="2" bit="ground-topper"/>
      <y cord="3" bit="ground-crate"/></x></layer></bits></map>)");
  MapBitsReader::GetAllMapBits(*doc);
  EXPECT_EQ(MapBitsReader::BitCallBodys, (std::vector<std::string>{"goose", "hoverbike", "nudezombie"}));
  EXPECT_NE(std::find(MapBitsReader::AllMapBits.begin(), MapBitsReader::AllMapBits.end(), "apmb-bld"),
            MapBitsReader::AllMapBits.end());
  MapBodyAnalyser::FillBodyUseList(*doc, {}, "goose");
  // goose is both named by a tile and passed as the last argument, yet it is listed once: unlike
  // the heroes, these names are not repeated.
  EXPECT_EQ(MapBodyAnalyser::BodyUseList, (std::vector<std::string>{"goose", "hoverbike", "nudezombie"}));
}

TEST_F(MapFileTest, FillGroups) {
  // Names are matched with their case, so "Mafia" is unknown; an unknown or empty name gives no
  // bodies and a chance of 0.
  struct Case {
    const char* name;
    size_t bodies;
    const char* first;
    double chance;
  };
  const Case cases[] = {
      {"russianzombies", 4, "fido", 0.25},
      {"coalspiders", 1, "coalspider", 0.3},
      {"skishmish", 6, "fido", 0.25},
      {"mafia", 1, "mariozi", 0.15},
      {"civilian", 4, "civ1", 0.2},
      {"ggcon", 13, "civ1", 0.2},
      {"spacex", 1, "spaceterror", 0.2},
      {"jungle", 1, "jungleter", 0.1},
      {"pigzi", 1, "pigzi", 0.3},
      {"Mafia", 0, "", 0},
      {"", 0, "", 0},
  };
  for (const Case& c : cases) {
    MapFillGroups group(c.name);
    EXPECT_EQ(group.fillArray.size(), c.bodies) << c.name;
    // An empty group has no element 0, so it is compared as an empty string instead.
    EXPECT_EQ(group.fillArray.empty() ? "" : group.fillArray[0], c.first) << c.name;
    EXPECT_DOUBLE_EQ(group.chance, c.chance) << c.name;
  }
  EXPECT_EQ(MapFillGroups("ggcon").fillArray.back(), "communist");
}

}  // namespace
}  // namespace world
