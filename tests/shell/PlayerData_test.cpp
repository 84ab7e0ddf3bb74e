/*
 * Takes the player's profile through saving, loading and damage, using md5.dat, the item list
 * reserv.dat, the hero list heroes.dat and the protected store for sign-in tokens. PlayerData
 * keeps its values in statics, so a typical test writes a file, calls Reset, calls Load and then
 * looks at the statics or at the file. Load also saves what it has read, which is why the tests
 * that care about the former file take its text beforehand or look for the copy kept beside it.
 * The later tests cover the team, the removal of custom heroes and the wiping of the user folder.
 */
#include "shell/PlayerData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>

#include "ShellFixture.h"
#include "engine/Utf8.h"
#include "shell/CleanAllData.h"
#include "shell/PHPcode.h"
#include "shell/PlayerOwnHeroes.h"
#include "shell/RemoveCustomBody.h"
#include "shell/SecretStuff.h"
#include "shell/UserFiles.h"

namespace {

using shelltest::ReadText;
using shelltest::WriteText;

// The base class must be set up before the user folder is chosen. The path in user ends with a
// slash, so file names are appended directly.
class PlayerDataTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    UseUserFolder();
  }
  std::string Profile() { return ReadText(user + "md5.dat"); }
  // The text of one element of md5.dat.
  std::string Element(const std::string& name) {
    std::smatch m;
    std::string text = Profile();
    if (!std::regex_search(text, m, std::regex("<" + name + ">([^<]*)</" + name + ">"))) return "<none>";
    return m[1];
  }
  // A default profile with some elements' texts replaced (a null text removes the element).
  void WriteProfile(const std::vector<std::pair<std::string, const char*>>& changes) {
    // The text is built from the current statics, so a test that wants true defaults calls Reset
    // first. New values are pasted in as they are: markup must already be escaped, and a "$" would
    // be read as a reference by the regex replacement.
    std::string text = PlayerData::ProfileText();
    for (auto& [name, value] : changes) {
      std::regex element("<" + name + ">[^<]*</" + name + ">");
      text = std::regex_replace(text, element, value ? "<" + name + ">" + value + "</" + name + ">" : "");
    }
    WriteText(user + "md5.dat", text);
  }
  // The fields, each closed by "*", are player key, score, maps played, wins, time, nick and the
  // kill counter.
  void WriteRecord(const std::string& record) {
    std::string md5 = PHPcode().InCode(record);
    WriteProfile({{"md5", md5.c_str()}});
  }
};

// ---------------------------------------------------------------- the file

TEST_F(PlayerDataTest, NewProfileBytes) {
  PlayerData::PKEY = "42";
  std::string text = PlayerData::ProfileText();
  // The record is different at every save, so it is cut out, decoded by itself and replaced by a
  // fixed word. The remaining text can then be compared byte for byte. The 5 is the length of
  // "<md5>".
  std::string md5 = text.substr(text.find("<md5>") + 5, text.find("</md5>") - text.find("<md5>") - 5);
  EXPECT_EQ(PHPcode().OutCode(md5), "42*50000*0*0*0*nn*0*");
  text.replace(text.find("<md5>") + 5, md5.size(), "SCRAMBLED");
  EXPECT_EQ(
      text,
      "<player>\n"
      "<runseed>true</runseed>\n"
      "<language>auto</language>\n"
      "<fs>0</fs>\n"
      "<controller_type>regular</controller_type>\n"
      "<GUI>NaN</GUI>\n"
      "<Keys></Keys>\n"
      "<touchscreen>false</touchscreen>\n"
      "<lastheroes></lastheroes>\n"
      "<grafics>1</grafics>\n"
      "<sound>true</sound>\n"
      "<lastseason>herocon</lastseason>\n"
      "<padkeys></padkeys>\n"
      "<md5>SCRAMBLED</md5><edtr_lb></edtr_lb>\n"
      "<mg_world>dcity</mg_world>\n"
      "<mg_size>5</mg_size>\n"
      "<mg_dif>2</mg_dif>\n"
      "<gtoken></gtoken><grtoken></grtoken><gtime>0</gtime><gach></gach><gcode>HXKP UGUZ 92 UQGTF</gcode>"
      "<onlinename>anonimus</onlinename><switchafterdeath>true</switchafterdeath><bonusweapon>true</"
      "bonusweapon>"
      "<promo_steam>0</promo_steam><promo_training>0</promo_training><ingame_kills>0</ingame_kills>"
      "<ingame_shoots>0</ingame_shoots><ingame_fury>0</ingame_fury><guiplacer>0,0,0,0,0,0,0,0,0</guiplacer>"
      "<guifree>false</guifree></player>");
}

// Every element written from a value other than its default, in the order and with the line
// breaks of the file (the record aside, which is scrambled afresh at every save).
TEST_F(PlayerDataTest, EveryFieldIsWrittenInItsPlace) {
  using P = PlayerData;
  P::PKEY = "7";
  P::FIRSTRUN = false;
  P::LANGUAGE = "ru";
  P::FS = 1;
  P::CONTROLLER_TYPE = "touch";
  // The GUI element is written from this value, while loading puts the element into
  // PlayerData::GUI; the two are separate variables.
  GMS::GAMEGUI_SCALE = 2.5;
  P::KeyBoardInput = {38, 40, 37, 39, 90, 88, 67};
  P::TOUCHSCREEN = true;
  P::GAME_heroes = std::make_shared<HeroList>(HeroList{"monk", "cob"});
  P::GRAFICS = 0;
  P::SOUND = false;
  P::GAME_season = "QUICKjungle";
  P::PADKEYS = {"a", "b", "c", "d", "e", "f", "g", "h"};
  P::EDTR_lastbits = {"brick", "glass"};
  P::MG_world = "snow";
  P::MG_size = 7;
  P::MG_diff = 3;
  // The two tokens and GCODE are set here to show that they stay out of the file: the token
  // elements are written empty, and gcode holds the same text as in a default profile.
  P::GTOKEN = "secret";
  P::GRTOKEN = "secret2";
  P::GTIMEEXP = 1700000000;
  P::GACH = {"first", "second"};
  P::GCODE = "real-code";
  P::ONLINENAME = "R&D";
  P::SWITCH_AFTER_DEATH = false;
  P::BONUS_WEAPON = false;
  P::PROMO_STEAM = 1;
  P::PROMO_TRAINING = 1;
  P::INGAME_KILLS = 11;
  P::INGAME_SHOOTS = 12;
  P::INGAME_FURY = 13;
  P::GUIPLACE = {1, 2, 3, 4, 5, 6, 7, 8};
  P::GUIFREE = true;
  std::string text = std::regex_replace(P::ProfileText(), std::regex("<md5>[^<]*</md5>"), "<md5/>");
  EXPECT_EQ(
      text,
      "<player>\n"
      "<runseed>false</runseed>\n"
      "<language>ru</language>\n"
      "<fs>1</fs>\n"
      "<controller_type>touch</controller_type>\n"
      "<GUI>2.5</GUI>\n"
      "<Keys>38,40,37,39,90,88,67</Keys>\n"
      "<touchscreen>true</touchscreen>\n"
      "<lastheroes>monk,cob</lastheroes>\n"
      "<grafics>0</grafics>\n"
      "<sound>false</sound>\n"
      "<lastseason>QUICKjungle</lastseason>\n"
      "<padkeys>a,b,c,d,e,f,g,h</padkeys>\n"
      "<md5/><edtr_lb>brick,glass</edtr_lb>\n"
      "<mg_world>snow</mg_world>\n"
      "<mg_size>7</mg_size>\n"
      "<mg_dif>3</mg_dif>\n"
      "<gtoken></gtoken><grtoken></grtoken><gtime>1700000000</gtime><gach>first,second</gach>"
      "<gcode>HXKP UGUZ 92 UQGTF</gcode><onlinename>R&amp;D</onlinename>"
      "<switchafterdeath>false</switchafterdeath><bonusweapon>false</bonusweapon>"
      "<promo_steam>1</promo_steam><promo_training>1</promo_training><ingame_kills>11</ingame_kills>"
      "<ingame_shoots>12</ingame_shoots><ingame_fury>13</ingame_fury><guiplacer>1,2,3,4,5,6,7,8</guiplacer>"
      "<guifree>true</guifree></player>");
}

TEST_F(PlayerDataTest, FirstLoadWritesAProfileAndOwnedItems) {
  PlayerData::Load();
  EXPECT_TRUE(Traced("[READ PLAYER DATA]"));
  EXPECT_FALSE(PlayerData::PKEY.empty());
  // The stored "auto" does not survive a load: a language is settled and saved at once, as are the
  // pad keys, which start out empty.
  EXPECT_EQ(PlayerData::LANGUAGE, "en");
  EXPECT_EQ(PlayerData::PADKEYS, PlayerData::DefaultPadKeys());
  EXPECT_EQ(Element("language"), "en");
  EXPECT_EQ(Element("padkeys"),
            "button_16,button_17,button_18,button_19,button_4,button_5,button_6,button_7");
  EXPECT_EQ(ReadText(user + "reserv.dat"), "none");
  std::string key = PlayerData::PKEY;
  // Reset drops the key from memory, so an equal key after the next Load can only have come from
  // the file.
  PlayerData::Reset();
  PlayerData::Load();
  EXPECT_EQ(PlayerData::PKEY, key);  // made only when there was no file
}

TEST_F(PlayerDataTest, PlayerKeyFromClockAndDraw) {
  // 2024-03-05 07:08:09.045 UTC
  PlayerData::clock = [] {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1709622489045));
  };
  shelltest::ScriptedRnd rnd{{0.42}};
  rnd.Install();
  // The draw 0.42 gives the leading 42. The parts of the time follow without separators or leading
  // zeros: second 09 becomes 9 and millisecond 045 becomes 45. The hour 7 is the UTC hour.
  EXPECT_EQ(PlayerData::MakePlayerKey(), std::string("42") + "2" + "2024" + "5" + "9" + "45" + "7" + "8");
}

TEST_F(PlayerDataTest, DebugAndroidMakesANewKeyAtEveryLoad) {
  PlayerData::Load();
  std::string key = PlayerData::PKEY;
  GMS::DEBUG = true;
  GMS::PLATFORM = "android";
  // Two keys made in quick succession may happen to be equal, so one unchanged key in three loads
  // is tolerated.
  int changed = 0;
  for (int i = 0; i < 3; ++i) {
    PlayerData::Load();
    if (PlayerData::PKEY != key) ++changed;
    key = PlayerData::PKEY;
  }
  EXPECT_GE(changed, 2);
}

// ---------------------------------------------------------------- read rules

struct ReadCase {
  // One row replaces or removes a single element of a default profile. The check runs after Load
  // and needs no captures, because all it looks at is static.
  std::string element;
  const char* text;  // null: the element is missing
  std::function<bool()> holds;
};

TEST_F(PlayerDataTest, ReadRulesOfTheElements) {
  using P = PlayerData;
  // The rules differ by element. "FALSE" counts as false for runseed but not for switchafterdeath,
  // and sound is on only for the exact text "true". Lists of fixed length are taken whole or not
  // at all: six keys instead of seven give an empty list, and seven or nine pad keys give the
  // default ones.
  std::vector<ReadCase> cases = {
      {"runseed", "FALSE", [] { return !P::FIRSTRUN; }},
      {"runseed", "no", [] { return P::FIRSTRUN; }},
      {"runseed", nullptr, [] { return P::FIRSTRUN; }},
      {"language", "ru", [] { return P::LANGUAGE == "ru"; }},
      {"language", "de", [] { return P::LANGUAGE == "en"; }},
      {"fs", "1", [] { return P::FS == 1; }},
      {"fs", "full", [] { return P::FS == 0; }},
      {"controller_type", "touch", [] { return P::CONTROLLER_TYPE == "touch"; }},
      {"controller_type", "stick", [] { return P::CONTROLLER_TYPE == "regular"; }},
      {"GUI", "", [] { return P::GUI == 0; }},
      {"GUI", "NaN", [] { return std::isnan(P::GUI); }},
      {"GUI", "2.5", [] { return P::GUI == 2.5; }},
      {"GUI", "big", [] { return std::isnan(P::GUI); }},
      {"Keys", "38,40,37,39,17,18,16",
       [] { return P::KeyBoardInput == std::vector<uint32_t>{38, 40, 37, 39, 17, 18, 16}; }},
      {"Keys", "38,40,37,39,17,18", [] { return P::KeyBoardInput.empty(); }},
      {"lastheroes", "ab", [] { return P::GAME_heroes->empty(); }},
      {"lastheroes", "a,b",
       [] {
         return *P::GAME_heroes == HeroList{"a", "b"};
       }},
      {"grafics", "0", [] { return P::GRAFICS == 0; }},
      {"sound", "TRUE", [] { return !P::SOUND; }},
      {"sound", "true", [] { return P::SOUND; }},
      {"lastseason", "", [] { return P::GAME_season == "herocon"; }},
      {"lastseason", "QUICKjungle", [] { return P::GAME_season == "QUICKjungle"; }},
      {"padkeys", "a,b,c,d,e,f,g,h",
       [] { return P::PADKEYS == std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"}; }},
      {"padkeys", "b1,b2,b3,b4,b5,b6,b7", [] { return P::PADKEYS == P::DefaultPadKeys(); }},
      {"padkeys", "b1,b2,b3,b4,b5,b6,b7,b8,b9", [] { return P::PADKEYS == P::DefaultPadKeys(); }},
      {"padkeys", ",,,,,,,", [] { return P::PADKEYS == P::DefaultPadKeys(); }},
      {"edtr_lb", "", [] { return P::EDTR_lastbits == std::vector<std::string>{""}; }},
      {"edtr_lb", "brick,glass",
       [] {
         return P::EDTR_lastbits == std::vector<std::string>{"brick", "glass"};
       }},
      {"mg_world", "snow", [] { return P::MG_world == "snow"; }},
      {"mg_size", nullptr, [] { return P::MG_size == 0; }},
      {"mg_dif", "3", [] { return P::MG_diff == 3; }},
      {"gtime", "1700000000", [] { return P::GTIMEEXP == 1700000000; }},
      {"gach", "", [] { return P::GACH.empty(); }},
      {"gach", ",first", [] { return P::GACH.empty(); }},
      {"gach", "first,second",
       [] {
         return P::GACH == std::vector<std::string>{"first", "second"};
       }},
      {"gcode", "HXKP UGUZ 92 UQGTF", [] { return P::GCODE == "HXKP UGUZ 92 UQGTF"; }},
      {"onlinename", "ace", [] { return P::ONLINENAME == "ace"; }},
      {"switchafterdeath", "FALSE", [] { return P::SWITCH_AFTER_DEATH; }},
      {"switchafterdeath", "false", [] { return !P::SWITCH_AFTER_DEATH; }},
      {"bonusweapon", "false", [] { return !P::BONUS_WEAPON; }},
      {"promo_steam", "1", [] { return P::PROMO_STEAM == 1; }},
      {"promo_steam", "2", [] { return P::PROMO_STEAM == 0; }},
      {"promo_training", "1", [] { return P::PROMO_TRAINING == 1; }},
      {"ingame_kills", "15", [] { return P::INGAME_KILLS == 15; }},
      {"ingame_shoots", "-4", [] { return P::INGAME_SHOOTS == -4; }},
      {"ingame_fury", "9", [] { return P::INGAME_FURY == 9; }},
      {"guiplacer", "1,2,3,4,5,6,7", [] { return P::GUIPLACE == std::vector<int>(8, 0); }},
      {"guiplacer", "10,20,30,40,50,60,70,80",
       [] { return P::GUIPLACE == std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80}; }},
      {"guifree", "TRUE", [] { return P::GUIFREE; }},
      {"guifree", "yes", [] { return !P::GUIFREE; }},
  };
  // A language that is neither "en" nor "ru", so the row with "de" shows that the fallback is
  // English and not the language of the platform.
  Platform().language = "fr";
  for (const ReadCase& c : cases) {
    // The first Reset keeps the previous row's values out of the profile being written. The second
    // one, after writing, makes sure that a value seen later was read from the file and is not a
    // leftover.
    PlayerData::Reset();
    PlayerData::PKEY = "1";
    WriteProfile({{c.element, c.text}});
    PlayerData::Reset();
    PlayerData::Load();
    EXPECT_TRUE(c.holds()) << c.element << " = " << (c.text ? c.text : "(missing)");
  }
}

TEST_F(PlayerDataTest, ReadRulesOfTheRecord) {
  struct Case {
    std::string record;
    std::function<bool()> holds;
  };
  using P = PlayerData;
  // Scores above 1073741823 are cut to that number, even 99999999999, which does not fit into 32
  // bits. A nick needs 2 to 16 characters: "a" and the 17 letters up to "q" fall back to "nn",
  // while the 16 letters up to "p" are kept.
  std::vector<Case> cases = {
      {"7*1073741824*0*0*0*nn*0*", [] { return P::SCORE == P::MAX_SCORE; }},
      {"7*99999999999*0*0*0*nn*0*", [] { return P::SCORE == P::MAX_SCORE; }},
      {"7*120*3*2*600*ab*9*",
       [] {
         return P::PKEY == "7" && P::SCORE == 120 && P::INGAME_PLAYEDMAPS == 3 && P::INGAME_WINS == 2 &&
                P::INGAME_TIME == 600 && P::NICK == "ab" && P::FUSBOOL.Output() == 9;
       }},
      {"7*0*0*0*0*a*0*", [] { return P::NICK == "nn"; }},
      {"7*0*0*0*0*abcdefghijklmnopq*0*", [] { return P::NICK == "nn"; }},
      {"7*0*0*0*0*abcdefghijklmnop*0*", [] { return P::NICK == "abcdefghijklmnop"; }},
      // A short record: missing numbers are 0, the kill counter stays as it was.
      {"7*300*",
       [] { return P::SCORE == 300 && P::INGAME_WINS == 0 && P::NICK == "nn" && P::FUSBOOL.Output() == 55; }},
      // Six fields, each with its "*": the seventh (the kill counter) is missing, not empty.
      {"7*300*4*0*0*ab*",
       [] { return P::INGAME_PLAYEDMAPS == 4 && P::NICK == "ab" && P::FUSBOOL.Output() == 55; }},
  };
  for (const Case& c : cases) {
    PlayerData::Reset();
    WriteRecord(c.record);
    PlayerData::Reset();
    // The 55 is a mark set between Reset and Load. If it is still there afterwards, the record had
    // no seventh field and the counter was left alone.
    PlayerData::FUSBOOL.ReadSave(55);
    PlayerData::Load();
    EXPECT_TRUE(c.holds()) << c.record;
  }
  // Clamped values are saved clamped; a record cannot even hold a "-", so a negative count
  // only ever comes from play and is saved as 0.
  PlayerData::Reset();
  WriteRecord("7*1073741824*0*0*0*nn*0*");
  PlayerData::Load();
  // Load has already saved the profile, so the file shows the clamped score without a call to
  // Save.
  EXPECT_EQ(PHPcode().OutCode(Element("md5")), "7*1073741823*0*0*0*nn*0*");
  PlayerData::SCORE = -5;
  PlayerData::Save();
  EXPECT_EQ(PHPcode().OutCode(Element("md5")), "7*0*0*0*0*nn*0*");
}

TEST_F(PlayerDataTest, TouchScreenRule) {
  struct Case {
    std::string platform;
    engine::TouchScreenType device;
    const char* stored;
    const char* runseed;
    bool touch;
  };
  using T = engine::TouchScreenType;
  // The columns are platform, device, stored value, runseed and expected result. On pc a device
  // other than Finger switches touch off whatever was stored. With Finger, a stored "false" holds
  // only while runseed is "true"; once it is "false", touch comes on. On android touch is on even
  // with no device reported.
  const Case cases[] = {
      {"pc", T::Finger, "true", "true", true},   {"pc", T::Finger, "false", "true", false},
      {"pc", T::Finger, "false", "false", true}, {"pc", T::None, "true", "false", false},
      {"pc", T::Stylus, "true", "false", false}, {"android", T::None, "false", "true", true},
  };
  for (const Case& c : cases) {
    GMS::PLATFORM = c.platform;
    Platform().touch = c.device;
    PlayerData::Reset();
    WriteProfile({{"touchscreen", c.stored}, {"runseed", c.runseed}});
    PlayerData::Load();
    EXPECT_EQ(PlayerData::TOUCHSCREEN, c.touch) << c.platform << " " << c.stored << " " << c.runseed;
  }
}

TEST_F(PlayerDataTest, TextsWithMarkupCharactersSurviveSaveAndLoad) {
  PlayerData::Load();
  PlayerData::ONLINENAME = "R&D <team> \"1\"";
  PlayerData::MG_world = "a>b";
  ASSERT_TRUE(PlayerData::Save());
  // Only "&", "<" and ">" are escaped; quotation marks may stand as they are in the text of an
  // element.
  EXPECT_NE(Profile().find("<onlinename>R&amp;D &lt;team&gt; \"1\"</onlinename>"), std::string::npos);
  PlayerData::Reset();
  PlayerData::Load();
  EXPECT_EQ(PlayerData::ONLINENAME, "R&D <team> \"1\"");
  EXPECT_EQ(PlayerData::MG_world, "a>b");
}

TEST_F(PlayerDataTest, SecondLoadReadsBackWhatWasSaved) {
  PlayerData::Load();
  PlayerData::SCORE = 1234;
  PlayerData::KeyBoardInput = {1, 2, 3, 4, 5, 6, 7};
  PlayerData::GAME_heroes = std::make_shared<HeroList>(HeroList{"monk", "cob"});
  PlayerData::GUIPLACE = {1, 2, 3, 4, 5, 6, 7, 8};
  PlayerData::FUSBOOL.ReadSave(77);
  GMS::GAMEGUI_SCALE = 4;
  PlayerData::Save();
  // Taken before the second Load, which writes the file again. Equal texts then show that reading
  // and writing lose nothing; the record is left out because each save scrambles it with new
  // draws.
  std::string saved = Profile();
  PlayerData::Reset();
  PlayerData::Load();
  EXPECT_EQ(PlayerData::SCORE, 1234);
  EXPECT_EQ(PlayerData::FUSBOOL.Output(), 77);
  EXPECT_EQ(PlayerData::GUI, 4);
  EXPECT_EQ(*PlayerData::GAME_heroes, (HeroList{"monk", "cob"}));
  // Everything but the freshly scrambled record comes out byte for byte the same.
  std::string again = Profile();
  auto withoutRecord = [](std::string t) {
    return std::regex_replace(t, std::regex("<md5>[^<]*</md5>"), "");
  };
  EXPECT_EQ(withoutRecord(again), withoutRecord(saved));
}

// ---------------------------------------------------------------- tokens

TEST_F(PlayerDataTest, TokensGoToTheProtectedStoreOnly) {
  PlayerData::Load();
  PlayerData::GTOKEN = "access-XYZ";
  PlayerData::GRTOKEN = "refresh-XYZ";
  PlayerData::Save();
  EXPECT_EQ(Profile().find("XYZ"), std::string::npos);
  EXPECT_EQ(Element("gtoken"), "");
  auto& store = *engine::Get().secrets;
  EXPECT_EQ(store.Get("blastmire.gtoken").value_or(""), "access-XYZ");
  EXPECT_EQ(store.Get("blastmire.grtoken").value_or(""), "refresh-XYZ");
  // The store wins over whatever an old file holds.
  WriteProfile({{"gtoken", "stale"}});
  // The stale token now sits in the file and the real one in the store. After Reset the result
  // shows which of the two Load prefers.
  PlayerData::Reset();
  PlayerData::Load();
  EXPECT_EQ(PlayerData::GTOKEN, "access-XYZ");
  // Signing out empties the store.
  PlayerData::GTOKEN.clear();
  PlayerData::GRTOKEN.clear();
  PlayerData::Save();
  // An empty token removes the entry; it is not stored as an empty text, so Get finds no value.
  EXPECT_FALSE(store.Get("blastmire.gtoken"));
  // Tokens may not show up in the trace either.
  for (auto& line : Lines()) EXPECT_EQ(line.find("XYZ"), std::string::npos) << line;
}

TEST_F(PlayerDataTest, TokensOfAnOlderProfileMoveIntoTheStore) {
  WriteProfile({{"gtoken", "old-access"}, {"grtoken", "old-refresh"}});
  // The store is empty here, so the tokens are taken from the file. The save at the end of the
  // load then writes both elements empty, which leaves the store as their only place.
  PlayerData::Load();
  EXPECT_EQ(PlayerData::GTOKEN, "old-access");
  EXPECT_EQ(PlayerData::GRTOKEN, "old-refresh");
  EXPECT_EQ(Profile().find("old-"), std::string::npos);
  EXPECT_EQ(engine::Get().secrets->Get("blastmire.grtoken").value_or(""), "old-refresh");
}

// ---------------------------------------------------------------- damaged and failed files

TEST_F(PlayerDataTest, SavesAreAtomic) {
  PlayerData::Load();
  std::string profile = Profile();
  std::string owned = ReadText(user + "reserv.dat");
  PlayerData::SCORE = 7;
  testsupport::ScopedWriteFailure fail(20);  // the disk fills up in the middle of md5.dat
  EXPECT_FALSE(PlayerData::Save());
  EXPECT_EQ(Profile(), profile);
  EXPECT_EQ(ReadText(user + "reserv.dat"), owned);
  // The failure strikes one write only, so the same save goes through at the second attempt. A
  // failed save returns false and leaves both files as they were.
  EXPECT_TRUE(PlayerData::Save());
  EXPECT_NE(Profile(), profile);
}

TEST_F(PlayerDataTest, AListWrittenHalfwayLeavesTheOldOneWhole) {
  PlayerData::Load();
  SecretStuff::owned = {"cap", "boots"};
  ASSERT_TRUE(PlayerData::Save());
  // The list in memory is now ahead of the file. A write straight into reserv.dat would leave a
  // cut-off text there; the two old items must still be readable.
  SecretStuff::owned = {"cap", "boots", "scarf"};
  testsupport::ScopedWriteFailure fail(3);
  EXPECT_FALSE(SecretStuff::Write());
  EXPECT_EQ(ReadText(user + "reserv.dat"), "cap,boots");
}

TEST_F(PlayerDataTest, AnUnparsableProfileIsKeptBesideAFreshOne) {
  const std::string broken = "<player>\n<runseed>false</runseed>\n<md5>abc";
  WriteText(user + "md5.dat", broken);
  PlayerData::Load();
  EXPECT_EQ(ReadText(user + "md5.dat.bad"), broken);
  EXPECT_TRUE(Traced("[PLAYER DATA KEPT AS md5.dat.bad]"));
  // The damaged text says "false", yet the default is used: no setting is picked out of a profile
  // that does not parse. The score is likewise the 50000 of a new player.
  EXPECT_TRUE(PlayerData::FIRSTRUN);
  EXPECT_EQ(PlayerData::SCORE, 50000);
  EXPECT_NE(Element("runseed"), "<none>");  // a fresh, well-formed profile
  // Another damaged file later does not replace the first copy.
  WriteText(user + "md5.dat", "<notaprofile/>");
  PlayerData::Load();
  EXPECT_EQ(ReadText(user + "md5.dat.bad"), broken);
  EXPECT_EQ(ReadText(user + "md5.dat.bad2"), "<notaprofile/>");
}

TEST_F(PlayerDataTest, AFreshProfileInPlaceOfAnUnparsableOneKeepsTheSignIn) {
  auto& store = *engine::Get().secrets;
  store.Set("blastmire.gtoken", "access-XYZ");
  store.Set("blastmire.grtoken", "refresh-XYZ");
  WriteText(user + "md5.dat", "<player><runseed>fal");
  // Saving with empty tokens would clear the store. The tokens therefore have to be fetched from
  // the store before the fresh profile is saved, or a damaged file would sign the player out.
  PlayerData::Load();
  ASSERT_TRUE(engine::FileExists(user + "md5.dat.bad"));
  EXPECT_EQ(PlayerData::GTOKEN, "access-XYZ");
  EXPECT_EQ(PlayerData::GRTOKEN, "refresh-XYZ");
  EXPECT_EQ(store.Get("blastmire.gtoken").value_or(""), "access-XYZ");
  EXPECT_EQ(store.Get("blastmire.grtoken").value_or(""), "refresh-XYZ");
  EXPECT_EQ(Profile().find("XYZ"), std::string::npos);
}

// A damaged profile of an older version still holds its tokens in the clear: the kept copy never
// does. Tokens found whole move to the store when it holds none.
TEST_F(PlayerDataTest, AKeptCopyOfADamagedProfileHoldsNoTokens) {
  struct Case {
    const char* file;
    const char* access;  // what the store holds afterwards ("" none)
    const char* refresh;
  };
  // In the second row the refresh token has no closing tag, so it may be incomplete: it is cut
  // from the copy but not moved to the store. In the fourth row the access token runs into the
  // next element and is dropped, while the complete refresh token is moved.
  const Case cases[] = {
      // cut off after the tokens, and cut off inside the second one
      {"<player><md5>x</md5><gtoken>AAA-tok</gtoken><grtoken>RRR-tok</grtoken><gtime>1", "AAA-tok",
       "RRR-tok"},
      {"<player><gtoken>AAA-tok</gtoken><grtoken>RRR-tok", "AAA-tok", ""},
      {"<player><gtoken ><![CDATA[AAA-tok", "", ""},
      {"<player><gtoken>AAA-tok<gtime>5</gtime><grtoken>RRR-tok</grtoken></player><junk", "", "RRR-tok"},
  };
  auto& store = *engine::Get().secrets;
  for (const Case& c : cases) {
    PlayerData::Reset();
    // Reset clears neither the store nor the folder. A token left from the previous row would win
    // over the file, and an old copy would push the new one to the name md5.dat.bad2.
    store.Remove("blastmire.gtoken");
    store.Remove("blastmire.grtoken");
    std::filesystem::remove_all(user);
    WriteText(user + "md5.dat", c.file);
    PlayerData::Load();
    std::string copy = ReadText(user + "md5.dat.bad");
    // ReadText answers "<missing>" for a file that does not exist. Without this check the search
    // for tokens would pass on a copy that was never made.
    ASSERT_NE(copy, "<missing>") << c.file;
    EXPECT_EQ(copy.find("-tok"), std::string::npos) << copy;
    EXPECT_NE(copy.find("<gtoken"), std::string::npos) << copy;  // the rest is kept as it was
    EXPECT_EQ(Profile().find("-tok"), std::string::npos);
    EXPECT_EQ(store.Get("blastmire.gtoken").value_or(""), c.access) << c.file;
    EXPECT_EQ(store.Get("blastmire.grtoken").value_or(""), c.refresh) << c.file;
  }
  // A store that holds a sign-in keeps it.
  store.Set("blastmire.gtoken", "mine");
  PlayerData::Reset();
  WriteText(user + "md5.dat", "<player><gtoken>AAA-tok</gtoken>");
  PlayerData::Load();
  EXPECT_EQ(store.Get("blastmire.gtoken").value_or(""), "mine");
  // The last row of the table left its md5.dat.bad in place, so this copy gets the next name.
  EXPECT_EQ(ReadText(user + "md5.dat.bad2").find("-tok"), std::string::npos);
}

TEST_F(PlayerDataTest, AKeptCopyOfAProfileWithAnUnreadableRecordHoldsNoTokens) {
  // This profile parses as XML and only its record cannot be decoded. It takes another way to the
  // kept copy, and the tokens have to be removed there as well.
  WriteProfile({{"md5", "zzzz"}, {"gtoken", "AAA-tok"}, {"grtoken", "RRR-tok"}});
  PlayerData::Load();
  EXPECT_EQ(ReadText(user + "md5.dat.bad").find("-tok"), std::string::npos);
  EXPECT_EQ(engine::Get().secrets->Get("blastmire.gtoken").value_or(""), "AAA-tok");
}

TEST_F(PlayerDataTest, CopiesKeptByEarlierRunsLoseTheirTokens) {
  WriteText(user + "md5.dat.bad", "<player><gtoken>AAA-tok</gtoken><grtoken>RRR-tok</grtoken><fs>1");
  WriteText(user + "md5.dat.bad3", "<player><fs>2</fs></player>");
  WriteText(user + "md5.dat", PlayerData::ProfileText());
  PlayerData::Load();
  // Only the texts of the two elements are taken out; the tags and the unfinished end of the copy
  // remain.
  EXPECT_EQ(ReadText(user + "md5.dat.bad"), "<player><gtoken></gtoken><grtoken></grtoken><fs>1");
  EXPECT_EQ(ReadText(user + "md5.dat.bad3"), "<player><fs>2</fs></player>");
  EXPECT_TRUE(PlayerData::GTOKEN.empty());  // a kept copy is never read
}

TEST_F(PlayerDataTest, AnUnparsableProfileThatCannotBeCopiedIsNeverWrittenOver) {
  const std::string broken = "<player><runseed>fal";
  WriteText(user + "md5.dat", broken);
  // With no copy the damaged file is the only trace of the player's progress. Saving is therefore
  // blocked for the rest of the run, and the game goes on with defaults in memory.
  testsupport::ScopedWriteFailure fail(0);  // the copy fails
  PlayerData::Load();
  EXPECT_TRUE(Traced("[PLAYER DATA LEFT AS IT IS] the profile is not saved until the next start"));
  EXPECT_EQ(PlayerData::LANGUAGE, "en");
  EXPECT_EQ(PlayerData::PADKEYS, PlayerData::DefaultPadKeys());  // the defaults of a loaded profile
  PlayerData::SCORE = 5;
  EXPECT_FALSE(PlayerData::Save());  // held back, and the caller hears of it
  EXPECT_EQ(Profile(), broken);
  EXPECT_FALSE(engine::FileExists(user + "md5.dat.bad"));
}

TEST_F(PlayerDataTest, AnUnreadableRecordZeroesTheCoinsButKeepsTheOldFile) {
  WriteProfile({{"md5", "zzzz"}});
  std::string old = Profile();
  PlayerData::Load();
  // OutCode answers "0" for a text it cannot read. That becomes a record with the single field
  // "0": the key is "0" and the score, being missing, is 0 and not the 50000 of a new profile.
  EXPECT_EQ(PlayerData::SCORE, 0);
  EXPECT_EQ(PlayerData::PKEY, "0");
  EXPECT_EQ(ReadText(user + "md5.dat.bad"), old);
}

TEST_F(PlayerDataTest, AnUnreadableOwnedListIsKeptBesideAFreshOne) {
  // The last two bytes can occur nowhere in valid UTF-8, which makes the whole list unreadable;
  // "cap" is not rescued from it.
  WriteText(user + "reserv.dat", "cap,\xff\xfe");
  PlayerData::Load();
  EXPECT_EQ(SecretStuff::owned, std::vector<std::string>{"none"});
  EXPECT_EQ(ReadText(user + "reserv.dat.bad"), "cap,\xff\xfe");
  EXPECT_EQ(ReadText(user + "reserv.dat"), "none");
}

TEST_F(PlayerDataTest, OwnedItemsAreWrittenBackUnchanged) {
  WriteText(user + "reserv.dat", "cap,boots");
  PlayerData::Load();
  EXPECT_EQ(SecretStuff::owned, (std::vector<std::string>{"cap", "boots"}));
  EXPECT_EQ(ReadText(user + "reserv.dat"), "cap,boots");
}

TEST_F(PlayerDataTest, AnEmptyOwnedListIsWrittenBackAsNone) {
  for (const char* text : {"", "none"}) {
    WriteText(user + "reserv.dat", text);
    PlayerData::Reset();
    PlayerData::Load();
    EXPECT_EQ(ReadText(user + "reserv.dat"), "none") << text;
  }
  // The same rule holds for a list emptied during play, not just for an empty file.
  SecretStuff::owned.clear();
  ASSERT_TRUE(PlayerData::Save());
  EXPECT_EQ(ReadText(user + "reserv.dat"), "none");
}

// A list file beyond its cap (a 50 MB file of commas would take half a minute and gigabytes to
// split) is unreadable: kept aside, never written over, and the game starts at once.
TEST_F(PlayerDataTest, AnOversizedOwnedListIsKeptAsideUnread) {
  std::string commas(shell::kListFileCap + 1, ',');
  WriteText(user + "reserv.dat", commas);
  PlayerData::Load();
  EXPECT_EQ(SecretStuff::owned, std::vector<std::string>{"none"});
  EXPECT_EQ(ReadText(user + "reserv.dat.bad"), commas);
  EXPECT_EQ(ReadText(user + "reserv.dat"), "none");
  // Just within the cap it reads as it is and goes back unchanged.
  std::string full(shell::kListFileCap, ',');
  WriteText(user + "reserv.dat", full);
  PlayerData::Reset();
  PlayerData::Load();
  // Splitting n commas gives n + 1 empty items. They are kept, because dropping them would change
  // the file when it is written back.
  EXPECT_EQ(SecretStuff::owned.size(), full.size() + 1);
  EXPECT_EQ(ReadText(user + "reserv.dat"), full);
}

TEST_F(PlayerDataTest, OnlyValidUtf8IsWritten) {
  PlayerData::Load();
  PlayerData::ONLINENAME = "ace\xff\xc3(\xe2\x82";    // stray, truncated and cut-off sequences
  PlayerData::MG_world = "\xd0\xbc\xd0\xb8\xd1\x80";  // valid Cyrillic stays as it is
  ASSERT_TRUE(PlayerData::Save());
  std::string text = Profile();
  EXPECT_TRUE(engine::IsValidUtf8(text));
  // Each bad byte sequence becomes U+FFFD: one for the stray ff, one for c3, whose second byte is
  // missing, and two for the cut-off e2 82, one per byte. The "(" after c3 is a valid character
  // and must not be swallowed with it.
  EXPECT_EQ(Element("onlinename"), "ace\xef\xbf\xbd\xef\xbf\xbd(\xef\xbf\xbd\xef\xbf\xbd");
  EXPECT_EQ(Element("mg_world"), "\xd0\xbc\xd0\xb8\xd1\x80");
}

// ---------------------------------------------------------------- heroes

TEST_F(PlayerDataTest, OwnedHeroesList) {
  auto heroes = PlayerOwnHeroes::Read();
  EXPECT_EQ(heroes, PlayerOwnHeroes::DefaultHeroes());
  EXPECT_EQ(heroes.size(), 24u);
  EXPECT_EQ(ReadText(user + "heroes.dat").substr(0, 24), "nothsolder,desertsolder,");
  WriteText(user + "heroes.dat", "monk,cob");
  // Fewer than three heroes cannot fill a team, so the defaults are returned in place of the two
  // listed. The next file has three, the smallest number accepted.
  EXPECT_EQ(PlayerOwnHeroes::Read(), PlayerOwnHeroes::DefaultHeroes());
  EXPECT_EQ(ReadText(user + "heroes.dat"), "monk,cob");  // ignored, not rewritten
  WriteText(user + "heroes.dat", "monk,cob,anon");
  EXPECT_EQ(PlayerOwnHeroes::Read(), (std::vector<std::string>{"monk", "cob", "anon"}));
}

TEST_F(PlayerDataTest, FillHeroesCompletesTheTeamWithDistinctOwnedHeroes) {
  WriteText(user + "heroes.dat", "monk,cob,anon,glam");
  PlayerData::GAME_heroes = std::make_shared<HeroList>(HeroList{"cob"});
  // A draw times the four owned heroes gives the position: 0.3 is 1, "cob", which is already in
  // the team and is passed over twice. 0.0 is 0, "monk", and 0.9 is 3, "glam".
  shelltest::ScriptedRnd rnd{{0.3, 0.3, 0.0, 0.9}};  // cob again, then monk, then glam
  rnd.Install();
  PlayerData::FillHeroes();
  EXPECT_EQ(*PlayerData::GAME_heroes, (HeroList{"cob", "monk", "glam"}));
  // Compares the pointers, not the contents: both names must refer to one shared list.
  EXPECT_EQ(PlayerData::GAME_quickheroes, PlayerData::GAME_heroes);
  EXPECT_EQ(PlayerData::GAME_currentBody, "cob");

  // A full team draws nothing.
  size_t draws = rnd.next;
  PlayerData::FillHeroes();
  EXPECT_EQ(rnd.next, draws);

  // One list: a change through the team in play is a change of the saved team.
  PlayerData::GAME_quickheroes->pop_back();
  PlayerData::Save();
  EXPECT_EQ(Element("lastheroes"), "cob,monk");
}

TEST_F(PlayerDataTest, FillHeroesEndsWhenTooFewDistinctHeroesAreOwned) {
  WriteText(user + "heroes.dat", "monk,monk,monk,cob");
  PlayerData::GAME_heroes = std::make_shared<HeroList>();
  // With every draw at 0 only "monk" ever comes up, yet "cob" ends up in the team. Drawing
  // therefore has a limit, after which the owned list supplies what is left, and the team may stay
  // below three.
  shelltest::ScriptedRnd rnd{std::vector<double>(5000, 0.0)};  // always the first entry
  rnd.Install();
  PlayerData::FillHeroes();
  EXPECT_EQ(*PlayerData::GAME_heroes, (HeroList{"monk", "cob"}));
}

TEST_F(PlayerDataTest, RemoveCustomBodyDeletesTheFileAndTheTeamEntry) {
  WriteText(user + "MyHeroes/Zed.xml", "<body/>");
  WriteText(user + "MyHeroes/zed.xml", "<body/>");
  PlayerData::GAME_heroes = std::make_shared<HeroList>(HeroList{"Zed", "monk", "Zed"});
  PlayerData::GAME_quickheroes = PlayerData::GAME_heroes;
  // One entry goes per removal. Both pointers share one list here, so it may be changed only once;
  // a second pass through the other pointer would take the last "Zed" too.
  RemoveCustomBody("Zed");
  EXPECT_FALSE(engine::FileExists(user + "MyHeroes/Zed.xml"));
  EXPECT_TRUE(engine::FileExists(user + "MyHeroes/zed.xml"));  // names keep their case
  EXPECT_EQ(*PlayerData::GAME_heroes, (HeroList{"monk", "Zed"}));
  EXPECT_EQ(Element("lastheroes"), "monk,Zed");

  // A map's preset team in play: the saved team loses the name too.
  PlayerData::GAME_heroes = std::make_shared<HeroList>(HeroList{"Amy", "cob"});
  PlayerData::GAME_quickheroes = std::make_shared<HeroList>(HeroList{"knight", "Amy"});
  // Here the two teams are separate lists, so the name has to be removed from each of them.
  RemoveCustomBody("Amy");  // no file: no error
  EXPECT_EQ(*PlayerData::GAME_quickheroes, HeroList{"knight"});
  EXPECT_EQ(*PlayerData::GAME_heroes, HeroList{"cob"});
}

TEST_F(PlayerDataTest, RemoveCustomBodyRefusesNamesThatLeaveTheFolder) {
  WriteText(user + "md5.xml", "keep");
  WriteText(user + "MyHeroes/x.xml", "keep");
  PlayerData::GAME_heroes = std::make_shared<HeroList>(HeroList{"../md5"});
  PlayerData::GAME_quickheroes = PlayerData::GAME_heroes;
  // The braces matter: with round brackets the statement would declare a variable called name and
  // remove nothing.
  for (const char* name : {"../md5", "..", "a/../../md5", "", "x\\..\\x"}) RemoveCustomBody{name};
  EXPECT_TRUE(engine::FileExists(user + "md5.xml"));
  EXPECT_TRUE(engine::FileExists(user + "MyHeroes/x.xml"));
  // A refused name is left in the team as well, so the call changes nothing at all.
  EXPECT_EQ(PlayerData::GAME_heroes->size(), 1u);
  EXPECT_TRUE(Traced("[HERO NOT REMOVED] the name may not hold \"/\", \"\\\" or \":\""));
}

// ---------------------------------------------------------------- reset and the split counter

TEST_F(PlayerDataTest, CleanAllDataDeletesTheUserFolderOnly) {
  PlayerData::Load();
  WriteText(user + "MyMaps/a.xml", "<map/>");
  WriteText(docs + "tamsu/elog.txt", "DNE x");
  EXPECT_TRUE(CleanAllData().done);
  EXPECT_FALSE(engine::FolderExists(user));
  EXPECT_TRUE(engine::FileExists(docs + "tamsu/elog.txt"));

  WriteText(docs + "keep.txt", "x");
  // The root, an empty path, the documents folder itself and a relative path are all refused. Each
  // would make the deletion reach beyond the player's own folder or depend on the current
  // directory.
  for (std::string folder : {std::string("/"), std::string(""), docs, std::string("tamsu/Blastmire/")}) {
    GMS::FILEPATH = folder;
    EXPECT_FALSE(CleanAllData().done) << folder;
  }
  EXPECT_TRUE(engine::FileExists(docs + "keep.txt"));
}

TEST_F(PlayerDataTest, SensIntKeepsTheSumOfItsParts) {
  SensInt n;
  n.ReadSave(1000);
  EXPECT_EQ(n.Output(), 1000);
  for (int i = 0; i < 100; ++i) n.Add(i);
  // The numbers 0 to 99 add up to 4950; taking 50 from 5950 then leaves 5900.
  EXPECT_EQ(n.Output(), 1000 + 4950);
  n.Add(-50);
  EXPECT_EQ(n.Output(), 5900);

  PlayerData::Load();
  PlayerData::FUSBOOL.ReadSave(5);
  // Set needs the exact guard value; with any other number the call is ignored and the 5 remains.
  PlayerData::FUSBOOL.Set(900, SensInt::GUARD + 1);
  EXPECT_EQ(PlayerData::FUSBOOL.Output(), 5);
  PlayerData::FUSBOOL.Set(900, SensInt::GUARD);
  EXPECT_EQ(PlayerData::FUSBOOL.Output(), 900);
  // No Save is called here, so an accepted Set must write the profile itself. The counter is the
  // last field of the record, which puts it in the final four characters together with its "*".
  EXPECT_EQ(PHPcode().OutCode(Element("md5")).substr(PHPcode().OutCode(Element("md5")).size() - 4), "900*");
}

}  // namespace
