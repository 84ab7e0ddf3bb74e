#include "shell/KBControl.h"

#include <gtest/gtest.h>

#include "ShellFixture.h"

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
