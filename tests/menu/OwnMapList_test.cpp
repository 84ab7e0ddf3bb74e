/*
 * Checks how own maps are listed, copied and deleted, using real files in ownmaps::Folder(). Tests
 * write files with Make and read them back through Names and Map, which call List() afresh, so
 * they show the folder as it is at that moment. Episode numbers come from SeasonInformer, which a
 * test refreshes with UpdateSeasons() after making files by hand. The last fixture test also
 * follows the profile's season and episode through a deletion, as these must go on naming
 * something that exists.
 */
#include "menu/ownmaps/OwnMapList.h"

#include <sys/stat.h>
#include <unistd.h>

#include "MenuFixture.h"

namespace {

using menutest::MenuTest;

class OwnMapListTest : public MenuTest {
 protected:
  // Files made one after another, so that their birth order is theirs.
  void Make(std::initializer_list<const char*> files) {
    // Each file holds its own name as content, so a copy can be traced back to its source. The
    // pause after each write keeps the birth times apart.
    for (const char* f : files) {
      ASSERT_TRUE(engine::WriteFileAtomic(ownmaps::Folder() + f, std::string("<map>") + f + "</map>"));
      ::usleep(15000);
    }
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const ownmaps::OwnMap& m : ownmaps::List()) out.push_back(m.name);
    return out;
  }
  static ownmaps::OwnMap Map(const std::string& name) {
    // Compares the listed name, which is in lower case, while the returned map still carries the
    // real file name.
    for (const ownmaps::OwnMap& m : ownmaps::List())
      if (m.name == name) return m;
    ADD_FAILURE() << "no map " << name;
    return {};
  }
};

TEST_F(OwnMapListTest, NoFolderOrAnEmptyOneListsNothing) {
  EXPECT_TRUE(ownmaps::List().empty());
  ASSERT_TRUE(engine::MakeFolders(ownmaps::Folder()));
  EXPECT_TRUE(ownmaps::List().empty());
}

TEST_F(OwnMapListTest, OnlyRegularXmlFilesAreListedOldestFirstByTheirOwnNames) {
  ASSERT_TRUE(engine::MakeFolders(ownmaps::Folder() + "folder.xml"));
  // A pipe with a fitting name shows that the kind of file is tested too, not just the ending.
  ASSERT_EQ(::mkfifo((ownmaps::Folder() + "pipe.xml").c_str(), 0600), 0);
  Make({"zulu.xml", "Tower.xml", "a.xmlbak", "noext", "b.XML", "con.xml", "alpha.xml"});
  // The ending is matched in either case, so "b.XML" counts while "a.xmlbak" does not.
  EXPECT_EQ(Names(), (std::vector<std::string>{"zulu", "tower", "b", "alpha"}));
  EXPECT_EQ(Map("tower").file, "Tower.xml");
  // A name that could never be a user file is left out, and said so.
  bool traced = false;
  for (const std::string& l : Lines()) traced = traced || l.rfind("[OWN MAP LEFT OUT con.xml", 0) == 0;
  EXPECT_TRUE(traced);
}

TEST_F(OwnMapListTest, CopiesGrowTheirNamesAndACopyIsNeverMadeTwice) {
  Make({"tower.xml"});
  EXPECT_TRUE(ownmaps::Copy(Map("tower")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"tower", "tower_copy"}));
  // The name "tower_copy" is already taken, so the copy is refused instead of overwriting it or
  // picking another name.
  EXPECT_FALSE(ownmaps::Copy(Map("tower")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"tower", "tower_copy"}));
  EXPECT_TRUE(ownmaps::Copy(Map("tower_copy")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"tower", "tower_copy", "tower_copy_copy"}));
  EXPECT_EQ(engine::ReadFile(ownmaps::Folder() + "tower_copy_copy.xml"), "<map>tower.xml</map>");
  // A fresh copy is an episode at once, so its card plays and edits.
  SeasonInformer::UpdateSeasons();
  EXPECT_GE(ownmaps::EpisodeIndex("tower_copy_copy"), 0);
}

TEST_F(OwnMapListTest, AMapWithCapitalsIsCopiedAndDeletedByItsOwnFile) {
  Make({"Tower.xml"});
  EXPECT_TRUE(ownmaps::Copy(Map("tower")));
  EXPECT_EQ(engine::ReadFile(ownmaps::Folder() + "tower_copy.xml"), "<map>Tower.xml</map>");
  EXPECT_TRUE(ownmaps::Delete(Map("tower")));
  EXPECT_FALSE(engine::FileExists(ownmaps::Folder() + "Tower.xml"));
  EXPECT_EQ(Names(), std::vector<std::string>{"tower_copy"});
}

TEST_F(OwnMapListTest, AnInfoMapIsNoEpisodeAndAFolderIsNeverDeleted) {
  Make({"tower.xml", "myinfo.xml"});
  SeasonInformer::UpdateSeasons();
  EXPECT_EQ(Names(), (std::vector<std::string>{"tower", "myinfo"}));
  EXPECT_GE(ownmaps::EpisodeIndex("tower"), 0);
  // Listed like the others, but without an episode, for which the index is -1.
  EXPECT_EQ(ownmaps::EpisodeIndex("myinfo"), -1);
  ASSERT_TRUE(engine::MakeFolders(ownmaps::Folder() + "dir.xml"));
  // These maps are built by hand because List() would not return a folder or a name leading out of
  // the maps folder.
  EXPECT_FALSE(ownmaps::Delete({"dir", "dir.xml"}));
  EXPECT_TRUE(engine::FolderExists(ownmaps::Folder() + "dir.xml"));
  EXPECT_FALSE(ownmaps::Copy({"dir", "dir.xml"}));
  EXPECT_FALSE(ownmaps::Delete({"../md5", "../md5.xml"}));
}

TEST_F(OwnMapListTest, DeletingKeepsTheProfileOnAnEpisodeThatExists) {
  Make({"a.xml", "b.xml", "c.xml"});
  SeasonInformer::UpdateSeasons();
  PlayerData::GAME_season = "MyMaps";
  // Stored episodes count from 1 while EpisodeIndex counts from 0. Removing "a" moves "c" down a
  // place, so the stored number has to follow.
  PlayerData::GAME_episode = ownmaps::EpisodeIndex("c") + 1;
  // Another map goes: the episode still names "c".
  EXPECT_TRUE(ownmaps::Delete(Map("a")));
  EXPECT_EQ(PlayerData::GAME_season, "MyMaps");
  EXPECT_EQ(PlayerData::GAME_episode, ownmaps::EpisodeIndex("c") + 1);
  ASSERT_TRUE(SeasonInformer::currentSeason);
  EXPECT_EQ(SeasonInformer::currentSeason->name, "MyMaps");
  // The map in play goes: the first open shipped season, from episode 1, saved.
  EXPECT_TRUE(ownmaps::Delete(Map("c")));
  ASSERT_TRUE(SeasonInformer::currentSeason);
  EXPECT_EQ(SeasonInformer::currentSeason->type, iSeason::SEASON);
  EXPECT_FALSE(SeasonInformer::currentSeason->closed);
  EXPECT_EQ(PlayerData::GAME_season, SeasonInformer::currentSeason->name);
  EXPECT_EQ(PlayerData::GAME_episode, 1);
  const std::string season = PlayerData::GAME_season;
  // Emptied first, so the name can come back only from the saved file.
  PlayerData::GAME_season.clear();
  PlayerData::Load();
  EXPECT_EQ(PlayerData::GAME_season, season);
}

TEST(OwnMapTime, TheFirstTextIsTheTimeOfDayWithItsZone) {
  // The offset is given in seconds and written as hours and minutes: 5 * 3600 + 1800 becomes
  // +0530.
  EXPECT_EQ(ownmaps::TimeOfDayText(14, 3, 27, 3600), "14:03:27 GMT+0100");
  EXPECT_EQ(ownmaps::TimeOfDayText(0, 0, 0, 0), "00:00:00 GMT+0000");
  EXPECT_EQ(ownmaps::TimeOfDayText(23, 59, 9, -5 * 3600), "23:59:09 GMT-0500");
  EXPECT_EQ(ownmaps::TimeOfDayText(9, 30, 0, 5 * 3600 + 1800), "09:30:00 GMT+0530");
}

}  // namespace
