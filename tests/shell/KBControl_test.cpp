#include "shell/KBControl.h"

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "shell/GamepadInput.h"

namespace {

class KBControlTest : public shelltest::ShellTest {};

TEST_F(KBControlTest, InstallsTheStoredKeysOrSavesTheDefaults) {
  UseUserFolder();
  PlayerData::KeyBoardInput = {38, 40, 37, 39, 17, 18, 16};
  KBControl::SetBasic(true);
  EXPECT_EQ(KBControl::act_up, 38u);
  EXPECT_EQ(KBControl::act_jump, 17u);  // jump comes before fire in the list
  EXPECT_EQ(KBControl::act_fire, 18u);
  EXPECT_EQ(KBControl::act_hero, 16u);
  EXPECT_EQ(KBControl::act_pause, 27u);
  EXPECT_TRUE(KBControl::game);
  EXPECT_FALSE(engine::FileExists(user + "md5.dat"));  // nothing to mend, nothing saved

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

class KeyDispatch : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    KBControl::SetBasic(false);
    KBControl::active = true;
    KBControl::menuInput = [this](const std::string& a) { got.push_back(a); };
  }
  void Key(uint32_t code, bool down = true) { engine::Get().input.keys.Dispatch({code, down}); }
  std::vector<std::string> got;
};

TEST_F(KeyDispatch, MenuKeysGoDownInTheirOrderAndPauseKeysGoBack) {
  struct Case {
    uint32_t code;
    std::string action;  // "" for nothing
  } cases[] = {{87, "up"},          {83, "down"},  {70, "enter"}, {32, "enter"},
               {65, "left"},        {68, "right"}, {27, "back"},  {0x1000016, "back"},
               {0x1000012, "back"}, {69, ""},      {13, ""}};
  for (const Case& c : cases) {
    got.clear();
    Key(c.code);
    Key(c.code, false);  // key-ups do nothing in the menus
    EXPECT_EQ(got, c.action.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.action})
        << c.code;
  }
  // Two actions on one key: the first in the order up, down, fire, jump, left, right wins.
  KBControl::act_left = KBControl::act_fire;
  got.clear();
  Key(KBControl::act_fire);
  EXPECT_EQ(got, std::vector<std::string>{"enter"});
  // The gate and the game key mode keep the menu out.
  KBControl::active = false;
  Key(87);
  KBControl::active = true;
  KBControl::game = true;
  Key(87);
  EXPECT_EQ(got, std::vector<std::string>{"enter"});
}

TEST_F(KeyDispatch, APadSendsItsBoundKeysAndOnlyTheFirstPadCounts) {
  auto& input = engine::Get().input;
  input.controllerAdded.Dispatch({0, "first"});
  ASSERT_TRUE(KBControl::GamePadInput);
  std::shared_ptr<GamepadInput> first = KBControl::GamePadInput;
  input.controllerAdded.Dispatch({1, "second"});
  EXPECT_EQ(KBControl::GamePadInput, first);
  PlayerData::PADKEYS = {"axis_1_neg", "axis_1_pos", "button_18", "button_19",
                         "button_4",   "button_5",   "button_6",  "button_7"};
  first->ReadKeys();
  struct Case {
    std::string id;
    double value, min;
    std::vector<std::string> actions;
  } cases[] = {
      {"AXIS_1", 0.5, -1, {}},         // at the threshold: not pressed
      {"AXIS_1", 0.51, -1, {"down"}},  // past it
      {"AXIS_1", -0.9, -1, {"up"}},    // to the other side: the old direction is released
      {"AXIS_1", 0, -1, {}},           // both released
      {"BUTTON_7", 1, 0, {"back"}},    // Start is pause
      {"BUTTON_7", 0, 0, {}},         {"BUTTON_99", 1, 0, {}},  // bound to nothing
  };
  for (const Case& c : cases) {
    got.clear();
    input.controls.Dispatch({0, c.id, c.value, c.min, 1});
    EXPECT_EQ(got, c.actions) << c.id << " " << c.value;
  }
}

}  // namespace
