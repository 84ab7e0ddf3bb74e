/*
 * Checks how key presses and controller input become menu actions or game keys. SetBasic copies
 * the stored key list into the act_ fields, and an event sent through the engine's input then goes
 * to the menu hooks or to gameKey, depending on KBControl::game and on whether KBControl::active
 * is open. The second fixture records what those hooks receive, so most tests send events and
 * compare the recorded list. Developer keys and the table of bindable keys are covered at the end.
 */
#include "shell/KBControl.h"

#include <gtest/gtest.h>

#include "ShellFixture.h"

namespace {

class KBControlTest : public shelltest::ShellTest {};

TEST_F(KBControlTest, InstallsTheStoredKeysOrSavesTheDefaults) {
  UseUserFolder();
  // The seven entries are up, down, left, right, jump, fire and hero. Pause is not among them and
  // is 27 whatever the list holds.
  PlayerData::KeyBoardInput = {38, 40, 37, 39, 17, 18, 16};
  KBControl::SetBasic(true);
  EXPECT_EQ(KBControl::act_up, 38u);
  EXPECT_EQ(KBControl::act_jump, 17u);  // jump comes before fire in the list
  EXPECT_EQ(KBControl::act_fire, 18u);
  EXPECT_EQ(KBControl::act_hero, 16u);
  EXPECT_EQ(KBControl::act_pause, 27u);
  EXPECT_TRUE(KBControl::game);
  EXPECT_FALSE(engine::FileExists(user + "md5.dat"));  // nothing to mend, nothing saved

  // One entry short. The list is not padded: all seven defaults replace it, so even the up key
  // that was stored is lost, and the mended list is saved at once.
  PlayerData::KeyBoardInput = {38, 40, 37, 39, 17, 18};
  KBControl::SetBasic();
  EXPECT_EQ(PlayerData::KeyBoardInput, KBControl::DefaultKeys());
  EXPECT_EQ(KBControl::act_up, 87u);
  EXPECT_EQ(KBControl::act_hero, 69u);
  EXPECT_FALSE(KBControl::game);
  EXPECT_NE(shelltest::ReadText(user + "md5.dat").find("<Keys>87,83,65,68,32,70,69</Keys>"),
            std::string::npos);
}

}  // namespace

namespace {

using Seen = std::vector<std::string>;

// The hooks capture this and write into its members, so they must not be called once the test
// object is gone.
class KBInputTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    UseUserFolder();
    KBControl::SetBasic();
    KBControl::active = true;
    KBControl::menuFocus = [this] { return focus; };
    KBControl::menuKey = [this](const std::string& a) { menu.push_back(a); };
    KBControl::gameKey = [this](uint32_t code, bool down) {
      game.push_back(std::to_string(code) + (down ? " down" : " up"));
    };
  }
  static void Key(uint32_t code, bool down = true) {
    engine::KeyEvent e{code, down};
    engine::Get().input.keys.Dispatch(e);
  }
  static void Control(int device, const std::string& id, double value) {
    // An id that starts with AXIS gets the range -1 to 1, any other 0 to 1. The rfind from
    // position 0 is a test for the prefix.
    engine::ControlEvent e{device, id, value, id.rfind("AXIS", 0) == 0 ? -1.0 : 0.0, 1};
    engine::Get().input.controls.Dispatch(e);
  }
  static void Connect(int device) {
    engine::Get().input.controllerAdded.Dispatch(engine::ControllerAdded{device, "pad"});
  }
  bool focus = true;
  Seen menu, game;
};

TEST_F(KBInputTest, TheMenuTakesTheFirstActionOfItsOrder) {
  struct Case {
    std::vector<uint32_t> keys;  // up, down, left, right, jump, fire, hero
    uint32_t pressed;
    std::string action;
  };
  // Where one key has two actions the menu sends just one, trying up, then jump and fire, and only
  // then left and right. In the last row the hero key is also 27, and back still wins.
  const Case cases[] = {
      {{87, 83, 65, 68, 32, 70, 69}, 87, "up"},
      {{87, 83, 65, 68, 32, 70, 69}, 32, "enter"},
      {{87, 83, 65, 68, 32, 70, 69}, 70, "enter"},
      {{65, 83, 65, 68, 32, 70, 69}, 65, "up"},     // up before left
      {{87, 83, 70, 68, 32, 70, 69}, 70, "enter"},  // fire before left
      {{87, 83, 65, 32, 32, 70, 69}, 32, "enter"},  // jump before right
      {{87, 83, 65, 68, 32, 70, 69}, 69, ""},       // the hero switch does nothing here
      {{87, 83, 65, 68, 32, 70, 27}, 27, "back"},
  };
  for (const Case& c : cases) {
    PlayerData::KeyBoardInput = c.keys;
    // The act_ fields are what a key press is compared with, so a changed list takes effect only
    // after this call.
    KBControl::SetBasic();
    menu.clear();
    Key(c.pressed);
    Key(c.pressed, false);  // key-up does nothing in the menus
    EXPECT_EQ(menu, c.action.empty() ? Seen{} : Seen{c.action}) << c.pressed;
  }
  // First the focus is missing while the gate is open, then the gate is shut while the focus is
  // there, so each condition is shown to drop the key by itself.
  menu.clear();
  focus = false;
  Key(87);
  KBControl::active = false;
  focus = true;
  Key(87);
  EXPECT_TRUE(menu.empty()) << "no focus, or the gate is shut: dropped";
}

TEST_F(KBInputTest, EveryPauseKeyIsEscapeAndLosesItsDefault) {
  KBControl::game = true;
  for (uint32_t code : {27u, 0x1000016u, 0x1000012u}) {
    // Dispatched by hand and not through Key(), because the event is needed afterwards to read the
    // flag that the handler set on it.
    engine::KeyEvent e{code, true};
    engine::Get().input.keys.Dispatch(e);
    EXPECT_TRUE(e.preventDefault) << code;
  }
  Key(65);
  EXPECT_EQ(game, (Seen{"27 down", "27 down", "27 down", "65 down"}));
  KBControl::act_up = 1;
  // The reverse of SetBasic: it gathers the act_ fields into the stored list, so the changed up
  // key becomes the first entry.
  KBControl::ReassetKeys();
  EXPECT_EQ(PlayerData::KeyBoardInput, (std::vector<uint32_t>{1, 83, 65, 68, 32, 70, 69}));
}

TEST_F(KBInputTest, ControllersMapOntoTheActionKeys) {
  // The order differs from the key list: jump is the sixth entry here but the fifth there. The
  // last entry is pause, and an axis is bound separately for each direction.
  PlayerData::PADKEYS = {"button_16", "button_17", "axis_0_neg", "axis_0_pos",
                         "button_4",  "button_5",  "button_6",   "button_7"};
  KBControl::game = true;
  Control(0, "BUTTON_5", 1);  // nothing is connected yet
  EXPECT_TRUE(game.empty());
  Connect(0);
  Connect(1);  // a second controller is ignored
  ASSERT_TRUE(KBControl::GamePadInput);
  EXPECT_EQ(KBControl::GamePadInput->key_jump, "button_5");
  struct Step {
    int device;
    const char* id;
    double value;
    Seen sent;
  };
  // An axis event releases the opposite key first and then reports its own side, which is down
  // only beyond 0.5. So 0.51 sends 65 up and 68 down, 0.5 itself sends two releases, and a return
  // to 0 frees both keys.
  const Step steps[] = {
      {0, "BUTTON_5", 1, {"32 down"}},
      {0, "BUTTON_5", 0, {"32 up"}},
      {1, "BUTTON_5", 1, {}},
      {0, "AXIS_0", 0.5, {"65 up", "68 up"}},  // not above the threshold
      {0, "AXIS_0", 0.51, {"65 up", "68 down"}},
      {0, "AXIS_0", -0.8, {"68 up", "65 down"}},
      {0, "AXIS_0", 0, {"68 up", "65 up"}},
      {0, "AXIS_3", 1, {}},  // bound to nothing
      {0, "BUTTON_7", 1, {"27 down"}},
  };
  for (const Step& s : steps) {
    game.clear();
    Control(s.device, s.id, s.value);
    EXPECT_EQ(game, s.sent) << s.id << " " << s.value;
  }
  Seen raw;
  // The raw listener gets the lower-case name and the value even with the gate shut and the axis
  // bound to nothing, while the game gets no key.
  KBControl::GamePadInput->OnFunction = [&](const std::string& n, double v, bool axis) {
    raw.push_back(n + " " + std::to_string(v) + (axis ? " axis" : ""));
  };
  game.clear();
  KBControl::active = false;
  Control(0, "AXIS_2", -1);
  EXPECT_EQ(raw, (Seen{"axis_2 -1.000000 axis"}));
  EXPECT_TRUE(game.empty());
}

TEST_F(KBInputTest, MenuDeveloperKeysOnlyInDebugMode) {
  Seen dev;
  KBControl::menuDeveloper = [&](const std::string& a) { dev.push_back(a); };
  Key(119);
  EXPECT_TRUE(dev.empty());
  GMS::DEBUG = true;
  Lines();
  // Drops what was traced so far, so the lines checked below come from these key presses.
  lines.clear();
  // Four keys lead to three calls of the hook, so not every developer key goes through the menu;
  // the rest shows in the score, the platform and the editor flag.
  for (uint32_t k : {113u, 119u, 121u, 123u}) Key(k);
  EXPECT_EQ(dev, (Seen{"headlines", "rebuild", "rebuild"}));
  EXPECT_EQ(PlayerData::SCORE, 1073741823);
  EXPECT_EQ(GMS::PLATFORM, "android");
  EXPECT_TRUE(GMS::EDITOR);
  for (const char* l :
       {"[headline maker]", "[maxmoney]", "[switch PC/AN/IOS version to android]", "[editor mode true]"})
    EXPECT_TRUE(Traced(l)) << l;
}

TEST_F(KBInputTest, TheBindableKeys) {
  // The table is empty until Make fills it, and an empty table accepts no key.
  EXPECT_FALSE(KeyboardInGameValid::Valid("65"));
  KeyboardInGameValid::Make();
  EXPECT_EQ(KeyboardInGameValid::CharsAndNames.size(), 60u);
  for (const char* ok : {"65", "90", "38", "17", "32", "48", "105", "111"})
    EXPECT_TRUE(KeyboardInGameValid::Valid(ok)) << ok;
  // 27 is kept for pause. 4294967361 is 2 to the power of 32 plus 65 and would pass as 65 if it
  // were cut to 32 bits, and "65.0" shows that the whole text must be a plain number.
  for (const char* no : {"27", "13", "112", "", "x", "-65", "4294967361", "65.0"})
    EXPECT_FALSE(KeyboardInGameValid::Valid(no)) << no;
  EXPECT_EQ(KeyboardInGameValid::CharsAndNames[108], "NUMPAD_ENTER");
  KeyboardInGameValid::Clean();
  EXPECT_FALSE(KeyboardInGameValid::Valid("65"));
}

}  // namespace
