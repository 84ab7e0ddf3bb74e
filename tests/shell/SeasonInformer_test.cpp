/*
 * Builds season folders on disk under temporary application and user folders, then checks what
 * iSeason reads from one folder and how SeasonInformer gathers such records into its shared static
 * list. iSeason scans its folder on construction, so the files must be written first.
 * ReadAllSeaonst leaves a filled list alone, while UpdateSeasons rebuilds it and resets the
 * current season. The last test reads the content folder of the source tree instead.
 */
#include "shell/SeasonInformer.h"

#include <gtest/gtest.h>

#include "ShellFixture.h"

namespace {

using shelltest::WriteText;

class SeasonTest : public shelltest::ShellTest {
 protected:
  // The base set-up must run first: it resets the shell's static state and fills in the user path
  // that UseUserFolder then copies into GMS::FILEPATH.
  void SetUp() override {
    ShellTest::SetUp();
    UseUserFolder();
  }
  // The folder must end in a slash, since the file name is simply appended.
  void Episode(const std::string& folder, const std::string& file) { WriteText(folder + file, "<map/>"); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (auto& s : SeasonInformer::seasons) names.push_back(s->name);
    return names;
  }
};

TEST_F(SeasonTest, EpisodesInNumericOrderAndTheInfoFile) {
  std::string f = app + "Maps/herocon/";
  for (const char* file : {"10.xml", "2.xml", "1.xml"}) Episode(f, file);
  WriteText(f + "info.xml", "<season><level>4</level><oder>7</oder></season>");
  WriteText(f + "notes.txt", "not an episode");
  iSeason s(f);
  EXPECT_EQ(s.name, "herocon");
  EXPECT_EQ(s.iPath, f);
  EXPECT_EQ(s.type, iSeason::SEASON);
  // Sorted by number: as text, 10 would come before 2. Neither info.xml nor the .txt file counts
  // as an episode.
  EXPECT_EQ(s.epNames, (std::vector<std::string>{"1", "2", "10"}));
  EXPECT_EQ(s.epTotal, 3);
  EXPECT_EQ(s.level, 4);
  EXPECT_EQ(s.oder, 7);
  EXPECT_TRUE(s.active);
  EXPECT_FALSE(s.closed);
  // The argument is a position counted from 1, not the number in the file name: the third episode
  // is 10.xml, and 4 is past the end and gives an empty path.
  EXPECT_EQ(s.EpisodePath(3), f + "10.xml");
  EXPECT_EQ(s.EpisodePath(4), "");

  // The number may also stand in a value attribute.
  WriteText(f + "info.xml", "<season><level value=\"2\"/><oder value=\"3\"/></season>");
  EXPECT_EQ(iSeason(f).oder, 3);
}

TEST_F(SeasonTest, OwnMapsKeepTheirFileNames) {
  std::string own = user + "MyMaps/";
  for (const char* file : {"MyLevel.xml", "Tower.XML", "myinfo.xml", ".xml", "Draft.xml.bak"})
    Episode(own, file);
  iSeason s(own);
  EXPECT_EQ(s.type, iSeason::MYMAP);
  EXPECT_EQ(s.oder, 0);  // the info file ("myinfo") had neither element
  // "myinfo.xml" is the info file, ".xml" has its ".xml" at the start; "Draft.xml.bak" still counts.
  EXPECT_EQ(s.epNames, (std::vector<std::string>{"draft", "mylevel", "tower"}));
  // The list holds lower-cased names, but the lookup returns the path in the case used on disk.
  EXPECT_EQ(s.EpisodePath("mylevel"), own + "MyLevel.xml");
  EXPECT_EQ(s.EpisodePath("tower"), own + "Tower.XML");
  EXPECT_EQ(s.EpisodePath("nothere"), "");
}

TEST_F(SeasonTest, CatalogueInTheFixedOrder) {
  // None of these folders has an info file, so their order does not come from one. PREFABdcity
  // holds an episode and still stays out of the list.
  for (const char* season : {"QUICKodyssey", "Extra", "QUICKjungle", "herocon", "editor", "QUICKpackone",
                             "QUICKgamezorium", "PREFABdcity"})
    Episode(app + "Maps/" + season + "/", "1.xml");
  std::filesystem::create_directories(app + "Maps/EmptyOne");
  std::filesystem::create_directories(app + "Maps/EmptyTwo");
  WriteText(app + "Maps/readme.xml", "a file is not a season");
  Episode(user + "MyMaps/", "Mine.xml");
  SeasonInformer::UpdateSeasons();
  EXPECT_TRUE(SeasonInformer::Active);
  EXPECT_EQ(Names(), (std::vector<std::string>{"editor", "MyMaps", "herocon", "QUICKpackone", "QUICKjungle",
                                               "QUICKgamezorium", "QUICKodyssey", "Extra"}));
  EXPECT_EQ(SeasonInformer::seasons.back()->oder, 9000);
  EXPECT_TRUE(SeasonInformer::GetSeason("editor")->closed);
  EXPECT_EQ(SeasonInformer::currentSeason, SeasonInformer::seasons.front());
  EXPECT_EQ(SeasonInformer::GetSeason("MyMaps")->type, iSeason::MYMAP);
  EXPECT_EQ(SeasonInformer::GetSeason("mymaps"), nullptr);
}

TEST_F(SeasonTest, EmptyOrMissingOwnMapsAddNoSeason) {
  Episode(app + "Maps/herocon/", "1.xml");
  SeasonInformer::UpdateSeasons();
  EXPECT_EQ(Names(), std::vector<std::string>{"herocon"});
  std::filesystem::create_directories(user + "MyMaps");
  SeasonInformer::UpdateSeasons();
  EXPECT_EQ(Names(), std::vector<std::string>{"herocon"});
}

TEST_F(SeasonTest, ScannedOnceAtStartUpAndResetOnEveryRebuild) {
  Episode(app + "Maps/herocon/", "1.xml");
  Episode(app + "Maps/QUICKjungle/", "1.xml");
  SeasonInformer::ReadAllSeaonst();
  ASSERT_EQ(SeasonInformer::seasons.size(), 2u);
  // Moves off the first season, so that a reset of the current season would show.
  SeasonInformer::currentSeason = SeasonInformer::seasons[1];
  Episode(app + "Maps/QUICKodyssey/", "1.xml");
  SeasonInformer::ReadAllSeaonst();
  EXPECT_EQ(SeasonInformer::seasons.size(), 2u);
  EXPECT_EQ(SeasonInformer::currentSeason->name, "QUICKjungle");
  // The rebuild picks up the third folder and puts the current season back to the first entry.
  SeasonInformer::UpdateSeasons();
  EXPECT_EQ(SeasonInformer::seasons.size(), 3u);
  EXPECT_EQ(SeasonInformer::currentSeason->name, "herocon");
}

TEST_F(SeasonTest, NothingInstalledLeavesNoCurrentSeason) {
  SeasonInformer::UpdateSeasons();
  EXPECT_TRUE(SeasonInformer::seasons.empty());
  EXPECT_EQ(SeasonInformer::currentSeason, nullptr);
}

TEST(iSeasonRecord, GeneratorRecord) {
  // Without a folder there is nothing to scan, so the record has no episodes and is inactive.
  iSeason g(std::nullopt, true);
  EXPECT_EQ(g.type, iSeason::GENERATOR);
  EXPECT_EQ(g.name, "generatormap");
  EXPECT_FALSE(g.active);
  EXPECT_EQ(g.epTotal, 0);
}

// The season folders the game ships, each with its info file.
TEST(ShippedSeasons, FoldersOfTheFixedOrderWithInfoFiles) {
  std::string maps = std::string(BLAST_TEST_DIR) + "/../content/Maps/";
  for (const char* season :
       {"editor", "herocon", "QUICKpackone", "QUICKjungle", "QUICKgamezorium", "QUICKodyssey"}) {
    // The path has no slash at its end here, unlike in the tests above.
    iSeason s(maps + season);
    EXPECT_EQ(s.oder, SeasonInformer::FixedOrder(season)) << season;
    EXPECT_EQ(s.closed, std::string(season) == "editor");
  }
}

}  // namespace
