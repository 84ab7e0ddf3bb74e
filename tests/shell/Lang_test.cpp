/*
 * Checks the lookup of interface texts from the XML packs in the Lang folder, and then the packs
 * that ship with the game. The fixture writes several small packs, SetLang builds the dictionary
 * for one language and saves the choice in the profile, and GS looks a key up in it. A key without
 * a text comes back as the key itself in lower case, so many checks tell a hit from a miss by the
 * returned string alone. The last test reads the shipped files directly and needs no fixture.
 */
#include "shell/Lang.h"

#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <set>

#include "ShellFixture.h"
#include "shell/PlayerOwnHeroes.h"
#include "shell/TextUtil.h"

namespace {

using shelltest::ReadText;
using shelltest::WriteText;

class LangTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // SetLang saves the profile, so the tests need a user folder to write to.
    UseUserFolder();
    // The pack mixes the awkward cases: a key with capitals, an entry with only one language, an
    // empty text, and an element not called string whose text holds a line break and nested
    // markup.
    WriteText(app + "Lang/menu.xml",
              "<langpack>\n"
              "  <!-- a comment is not an entry -->\n"
              "  <string name=\"Menu.Back\"><en>Back</en><ru>НАЗАД</ru></string>\n"
              "  <string name=\"menu.play\"><en>GAME</en><ru>Игра</ru></string>\n"
              "  <string name=\"only.ru\"><ru>Только</ru></string>\n"
              "  <string name=\"empty.en\"><en></en><ru>Пусто</ru></string>\n"
              "  <entry name=\"two.lines\"><en>First line\nSecond <b>Bold</b></en></entry>\n"
              "</langpack>");
    WriteText(app + "Lang/Developers.xml",
              "<developers><string name=\"dev.thank\"><en>thanks</en></string></developers>");
    // Its name merely contains "developers", yet it is left out just like Developers.xml, which is
    // why the key "notes" finds nothing.
    WriteText(app + "Lang/mydevelopersnotes.xml", "<x><string name=\"notes\"><en>notes</en></string></x>");
    WriteText(app + "Lang/zz-game.xml",
              "<pack><string name=\"youdead0\"><en>Wasted</en><ru>ПОТРАЧЕНО</ru></string></pack>");
  }
};

TEST_F(LangTest, LooksUpInLowerCaseAndFallsBackToTheKey) {
  Lang::SetLang("en");
  // Both the key in the file and the key asked for are lower-cased, so "Menu.Back" and "menu.back"
  // meet in one entry. The text is lower-cased as well.
  EXPECT_EQ(Lang::GS("Menu.Back"), "back");
  EXPECT_EQ(Lang::GS("menu.back"), "back");
  EXPECT_EQ(Lang::GS("MENU.PLAY"), "game");
  EXPECT_EQ(Lang::GS("youdead0"), "wasted");  // from the second pack
  EXPECT_EQ(Lang::GS("Not.There"), "not.there");
  EXPECT_EQ(Lang::GS("only.ru"), "only.ru");    // no text in this language
  EXPECT_EQ(Lang::GS("empty.en"), "empty.en");  // an empty text counts as none
  // The entry counts although its element has another name. The bold tags vanish but their text
  // stays in place, and the line break is kept.
  EXPECT_EQ(Lang::GS("two.lines"), "first line\nsecond bold");
  EXPECT_EQ(Lang::GS("dev.thank"), "dev.thank");  // the credits are not a pack
  EXPECT_EQ(Lang::GS("notes"), "notes");
}

TEST_F(LangTest, TextNestedDeeperThanTheStackGoesIsStillRead) {
  // A walk that called itself for each level would use up the stack at this depth, so collecting
  // the text has to work without recursion.
  const int depth = 300000;
  std::string deep;
  for (int i = 0; i < depth; ++i) deep += "<b>";
  deep += "Deep";
  for (int i = 0; i < depth; ++i) deep += "</b>";
  WriteText(app + "Lang/deep.xml",
            "<pack><string name=\"deep\"><en>A " + deep + " text</en></string></pack>");
  Lang::SetLang("en");
  // The pieces before, inside and after the nesting are joined in document order.
  EXPECT_EQ(Lang::GS("deep"), "a deep text");
  // The other packs must still load next to the deep one.
  EXPECT_EQ(Lang::GS("menu.back"), "back");
}

TEST_F(LangTest, CyrillicIsLowerCasedToo) {
  Lang::SetLang("ru");
  EXPECT_EQ(Lang::GS("menu.back"), "назад");
  EXPECT_EQ(Lang::GS("youdead0"), "потрачено");
  // Covers letters outside the basic Cyrillic range, among them a digraph that is a single
  // character, and accented Latin ones. Converting byte by byte would leave these unchanged or
  // damage them.
  EXPECT_EQ(shell::ToLower("ЁЛКА Ǆ ÀÉÎ"), "ёлка ǆ àéî");
  EXPECT_EQ(shell::ToUpper("ёлка àéî"), "ЁЛКА ÀÉÎ");
}

TEST_F(LangTest, ChangingTheLanguageRebuildsTheDictionaryAndSavesTheProfile) {
  Lang::SetLang("ru");
  EXPECT_EQ(Lang::GS("menu.play"), "игра");
  EXPECT_NE(ReadText(user + "md5.dat").find("<language>ru</language>"), std::string::npos);
  // Taken after the first change, so the check at the end counts only the second one: a change of
  // language runs one collection.
  int collections = GMS::memoryCollections;
  Lang::SetLang("en");
  EXPECT_EQ(Lang::GS("menu.play"), "game");
  // This key has a text in Russian only. Had the old dictionary been added to instead of replaced,
  // the Russian text would still be found here.
  EXPECT_EQ(Lang::GS("only.ru"), "only.ru");  // nothing left over from Russian
  EXPECT_EQ(PlayerData::LANGUAGE, "en");
  EXPECT_NE(ReadText(user + "md5.dat").find("<language>en</language>"), std::string::npos);
  EXPECT_EQ(GMS::memoryCollections, collections + 1);
}

TEST_F(LangTest, AFileThatIsNotXmlIsSkipped) {
  // The file breaks off inside an attribute. It is skipped with a trace line that names it, and
  // the dictionary is still filled from the rest.
  WriteText(app + "Lang/broken.xml", "<langpack><string name=");
  Lang::SetLang("en");
  EXPECT_EQ(Lang::GS("menu.back"), "back");
  EXPECT_TRUE(Traced("[LANG PACK UNREADABLE] broken.xml"));
}

// The packs the game ships: every entry has both texts, and no key is defined twice.
TEST(ShippedLangPacks, EveryEntryHasEnglishAndRussianAndNoKeyRepeats) {
  // The path starts from the test folder set at build time, so the test does not depend on the
  // directory it is run from.
  std::string folder = std::string(BLAST_TEST_DIR) + "/../content/Lang/";
  auto files = engine::ListFiles(folder);
  // With an empty list the loop below would check nothing, so a wrong path has to stop the test
  // here.
  ASSERT_FALSE(files.empty());
  std::map<std::string, std::string> where;
  for (const std::string& file : files) {
    // Files with "developers" in their name are not packs for the lookup either, so the rules
    // below do not apply to them.
    if (shell::ToLower(file).find("developers") != std::string::npos) continue;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((folder + file).c_str())) << file;
    ASSERT_STREQ(doc.document_element().name(), "langpack") << file;
    for (pugi::xml_node entry : doc.document_element().children("string")) {
      std::string key = entry.attribute("name").value();
      // Keys have to be written in lower case, the form in which the game looks them up.
      EXPECT_EQ(key, shell::ToLower(key)) << file;
      EXPECT_FALSE(key.empty()) << file;
      // emplace does not overwrite an existing key, so on a repeat where[key] still names the file
      // that defined it first and the message shows both.
      EXPECT_TRUE(where.emplace(key, file).second) << key << " in " << file << " and " << where[key];
      // pugixml returns an empty string for a missing child as well as for an empty one, so this
      // catches both.
      EXPECT_NE(std::string(entry.child("en").text().get()), "") << key;
      EXPECT_NE(std::string(entry.child("ru").text().get()), "") << key;
    }
  }
  // Every key the game shows, and the names of the default heroes.
  const char* shown[] = {
      // in a level
      "youdead0", "youdead1", "youdead2", "youdead3", "youdead4", "youdead5", "ragebody", "chekpoint",
      "game.win", "killemall", "killtime", "game.rest", "game.next", "game.mmain", "menu.mapeditor",
      // the menu road
      "disclaimer", "menu.play", "menu.settings", "menu.minigames", "menu.exit", "menu.askset", "menu.team",
      "menu.seasons", "menu.generate", "menu.back", "menu.playit", "play.mg.world", "play.mg.size",
      "play.mg.diff", "mg.set.snow", "mg.set.jungle", "mg.set.moon", "mg.set.coal", "mg.set.dcity",
      "mg.set.nine", "mg.sets.2", "mg.sets.4", "mg.sets.5", "mg.sets.7", "mg.sets.10", "mg.seth.0",
      "mg.seth.1", "mg.seth.2", "mg.seth.3", "mg.seth.4", "menu.developers", "special.androidin",
      "special.steamin", "edit", "menu.creher", "menu.mapname", "menu.heroname", "special.fullreset.warning",
      "special.fullreset", "special.removebody.desc", "special.removebody", "hero.switch", "hcs.speed",
      "hcs.jump", "hcs.fly",
      // online
      "ggl.loading", "ggl.error", "ggl.autherr", "ggl.loginneed", "achievement_the_first",
      "achievement_recruit", "achievement_badguyminator", "achievement_engineer", "achievement_maximal_gorb",
      // settings, bindings and the control layout
      "menu.lang.ru", "menu.lang.en", "settings.gm.ss.0", "settings.gm.ss.1", "settings.gm.snds.0",
      "settings.gm.snds.1", "settings.gm.parts", "settings.gm.parts.no", "settings.gm.parts.yes",
      "settings.gm.afterdeath", "settings.gm.bwep", "no", "yes", "settings.cnttype",
      "settings.cnttype.regular", "settings.cnttype.touch", "settings.cntrl", "settings.gamepadinput",
      "settings.game", "settings.cntkeys", "settings.setgs", "act_up", "act_down", "act_left", "act_right",
      "act_fire", "act_jump", "act_hero", "act_pause", "settings.cntkeys.set", "setting.place", "restartfull",
      "special.fullreset.failed", "space", "number_0", "numpad_divide", "up", "alternate",
      // heroes and the wear shop
      "hero.inteam", "hero.outteam", "redh.icons.health", "redh.icons.speed", "redh.icons.jump",
      "redh.icons.fly", "redh.icons.fire", "redh.icons.fury", "redh.health.line", "redh.speed.line",
      "redh.jump.line",
      // the editor
      "uni.w", "uni.h"};
  // A key missing from the packs causes no error in the game: the player would see the bare key on
  // the screen. This list has to grow with the texts the game shows.
  for (const char* key : shown) EXPECT_TRUE(where.count(key)) << key;
  // The default heroes' names serve as keys themselves, so a new default hero needs an entry in a
  // pack too.
  for (const std::string& hero : PlayerOwnHeroes::DefaultHeroes()) EXPECT_TRUE(where.count(hero)) << hero;
}

}  // namespace
