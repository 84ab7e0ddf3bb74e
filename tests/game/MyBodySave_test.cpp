/*
 * Takes a custom hero from memory to its XML file and back into the body catalogue. Tests build a
 * Body with MyBodyCreator, change some of its my-fields and hand it to MyBodySave, which reports
 * success as a bool and can fill an error text. ReadBack then loads the file through BodyMaker, so
 * a value counts as saved only once the catalogue gives it back. Files go to a MyHeroes folder
 * inside the fixture's temporary folder.
 */
#include "game/bodys/herowear/MyBodySave.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "GameTestSupport.h"
#include "game/bodys/BodyMaker.h"
#include "game/bodys/herowear/HeroWear.h"
#include "game/bodys/herowear/MyBodyCreator.h"
#include "shell/GMS.h"

namespace game {
namespace {

class MyBodySaveTest : public test::GameTest {
 protected:
  // Reads the saved file back as the catalogue does.
  const Body& ReadBack(const std::string& name) {
    // A missing file fails the test here but still yields an empty document, so the lookup below
    // runs and reports the absent name too.
    auto text = engine::ReadFile(user.Dir() + "MyHeroes/" + name + ".xml");
    EXPECT_TRUE(text) << name;
    docs.Add(text.value_or("<bodys/>"));
    BodyMaker::SetBodysXML(docs.List(), {});
    // Static, because the method returns a reference and needs something that outlives the call
    // when the name is not found.
    static const Body none;
    auto it = BodyMaker::list.find(name);
    EXPECT_NE(it, BodyMaker::list.end()) << name;
    return it == BodyMaker::list.end() ? none : *it->second;
  }
  test::TempFolder user;
  test::Docs docs;
};

TEST_F(MyBodySaveTest, NewHeroFileIsLaidOutLineByLine) {
  MyBodyCreator made("iron max", 0xFFEDCB);
  const Body& b = *made.b;
  EXPECT_TRUE(b.my);
  EXPECT_EQ(b.health, 500);
  EXPECT_EQ(b.speed, 2);
  EXPECT_EQ(b.jump_power, 3);
  EXPECT_FALSE(b.canfly);
  EXPECT_EQ(b.model, "human");
  EXPECT_EQ(b.smodel, "human");

  ASSERT_TRUE(MyBodySave(b, user.Dir()));
  auto written = engine::ReadFile(user.Dir() + "MyHeroes/iron max.xml");
  auto golden = engine::ReadFile(std::string(BLAST_TEST_DIR) + "/game/golden/new_custom_hero.xml");
  ASSERT_TRUE(written && golden);
  EXPECT_EQ(*written, *golden);
}

TEST_F(MyBodySaveTest, SavedHeroReadsBackWithItsBoostsAndStats) {
  test::Docs wear;
  wear.Add(R"(<wears><wear name="nudehead" type="head"/><wear name="nudebody" type="body"/>
              <wear name="nudelegs" type="leg"/><wear name="ak" type="weapon"/></wears>)");
  HeroWear::ReadDocuments(wear.List());
  Body b = *MyBodyCreator("red lee", 0x795242).b;
  b.mySadd = 0.1 + 0.2;
  b.myJadd = 0.5;
  b.myHadd = 150;
  b.mySpeedLimit = 0.75;
  b.myCanFly = 0;
  ASSERT_TRUE(MyBodySave(b, user.Dir()));
  // The sum 0.1 + 0.2 is not the double 0.3, so the text needs all 17 digits for the exact
  // comparison after reading.
  EXPECT_NE(MyBodyText(b).find(R"(<mySadd value="0.30000000000000004"/>)"), std::string::npos);

  const Body& t = ReadBack("red lee");
  EXPECT_EQ(t.mySadd, 0.1 + 0.2);
  EXPECT_EQ(t.myHadd, 150);
  EXPECT_EQ(t.mySkin, 0x795242u);
  EXPECT_EQ(t.myCanFly, 0);
  // The boosts are applied on loading: 500 + 150 health, (2 + 0.3) * 0.75 speed and 3 + 0.5 jump
  // power.
  EXPECT_EQ(t.health, 650);
  EXPECT_DOUBLE_EQ(t.speed, (2 + 0.1 + 0.2) * 0.75);
  EXPECT_DOUBLE_EQ(t.jump_power, 3.5);
  EXPECT_TRUE(t.hero);
}

TEST_F(MyBodySaveTest, SaveReplacesTheEarlierFile) {
  Body b = *MyBodyCreator("pit", 0).b;
  ASSERT_TRUE(MyBodySave(b, user.Dir()));
  b.myHead = "hardhat";
  ASSERT_TRUE(MyBodySave(b, user.Dir()));
  // A write that fails midway is reported and leaves the last file whole.
  b.myHead = "crown";
  testsupport::ScopedWriteFailure fail(20);
  std::string error;
  EXPECT_FALSE(MyBodySave(b, user.Dir(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadBack("pit").myHead, "hardhat");
}

TEST_F(MyBodySaveTest, NamesThatWouldLeaveTheHeroFolderAreRefused) {
  for (const char* name : {"a/b", "..", "../../evil", "x\\y", "", "con", "tab\there"}) {
    Body b = *MyBodyCreator(name, 0).b;
    std::string error;
    EXPECT_FALSE(MyBodySave(b, user.Dir(), &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  // Even the MyHeroes folder must not appear, so a name has to be refused before any folder is
  // made.
  EXPECT_TRUE(std::filesystem::is_empty(user.Dir())) << "nothing may be written";
}

TEST_F(MyBodySaveTest, WithoutAFolderItSavesUnderTheRunsUserFolder) {
  Body b = *MyBodyCreator("ace", 0).b;
  testsupport::ScopedValue userFolder(GMS::FILEPATH, std::string());
  EXPECT_FALSE(MyBodySave(b));
  GMS::FILEPATH = user.Dir();
  EXPECT_TRUE(MyBodySave(b));
  EXPECT_EQ(ReadBack("ace").myWeapon, "ak");
}

TEST_F(MyBodySaveTest, MarkupInANameIsEscaped) {
  Body b = *MyBodyCreator("o'neil & <co>", 0).b;
  ASSERT_TRUE(MyBodySave(b, user.Dir()));
  // The name is both the lookup key and a stored value, so both must come back unescaped.
  EXPECT_EQ(ReadBack("o'neil & <co>").name, "o'neil & <co>");
}

}  // namespace
}  // namespace game
