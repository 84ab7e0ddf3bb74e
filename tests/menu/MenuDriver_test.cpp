// The menu through the headless driver: the real binary, its trace lines and its screenshots.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Picture.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

class MenuDriver : public ::testing::Test {
 protected:
  std::string Run(const std::string& script, int frames, const std::string& shot,
                  const std::string& extra = "") {
    std::string path = dir_.Dir() + "script.txt";
    std::ofstream(path) << script;
    std::string cmd = std::string("'") + BLAST_HEADLESS_BIN + "' --documents '" + dir_.Dir() +
                      "docs' --resolution 1600x1000 --frames " + std::to_string(frames) + " --script '" +
                      path + "' --screenshot '" + shot + "' " + extra + " 2>/dev/null";
    testsupport::CommandRun run = testsupport::RunCommand(cmd);
    EXPECT_EQ(run.code, 0) << run.out;
    return run.out;
  }
  static std::vector<std::string> Lines(const std::string& out, const std::string& prefix) {
    std::vector<std::string> found;
    size_t at = 0;
    while ((at = out.find(prefix, at)) != std::string::npos) {
      size_t end = out.find('\n', at);
      found.push_back(out.substr(at, end - at));
      at = end;
    }
    return found;
  }
  testsupport::TempFolder dir_;
};

TEST_F(MenuDriver, AFirstStartWalksToTheMainMenuByKeysAndPad) {
  const std::string shot = dir_.Dir() + "shot.png";
  std::string out =
      Run("0 key-down 70\n0 key-up 70\n"                                  // before the menu exists: dropped
          "30 key-down 83\n30 key-up 83\n"                                // S: the first language
          "31 key-down 70\n31 key-up 70\n"                                // F picks it
          "35 key-down 83\n35 key-up 83\n35 key-down 83\n35 key-up 83\n"  // the layout's "ok"
          "36 key-down 70\n36 key-up 70\n"
          "40 controller-added pad\n"
          "41 control BUTTON_17 1\n42 control BUTTON_17 0\n"              // d-pad down: the disclaimer's OK
          "43 control BUTTON_5 1\n44 control BUTTON_5 0\n"                // A, the jump key, presses it
          "50 key-down 83\n50 key-up 83\n51 key-down 32\n51 key-up 32\n"  // nothing to press under the logo
          "60 key-down 27\n60 key-up 27\n"                                // nor a way back
          "180 key-down 27\n180 key-up 27\n",  // the main menu: Escape closes the controls question
          190, shot);
  EXPECT_EQ(Lines(out, "[SCREEN "),
            (std::vector<std::string>{"[SCREEN settings.lang]", "[SCREEN settings.gamegui]",
                                      "[SCREEN disclaimer]", "[SCREEN menu.main]"}))
      << out;
  // The chain's lines, in order, before the first screen.
  size_t body = out.find("[BODY ATLAS "), fonts = out.find("[FONTS LOADED]"),
         loaded = out.find("[menu atlas loaded]"), first = out.find("[SCREEN ");
  EXPECT_LT(body, fonts);
  EXPECT_LT(fonts, loaded);
  EXPECT_LT(loaded, first);

  engine::Picture picture;
  std::string error;
  ASSERT_TRUE(engine::LoadPng(shot, picture, &error)) << error;
  ASSERT_EQ(picture.Width(), 1280);
  ASSERT_EQ(picture.Height(), 700);
  auto reddish = [](engine::Pixel p) {
    return p.r >= 0x90 && p.r <= 0xA8 && p.g >= 0x18 && p.g <= 0x1F && p.b == 0;
  };
  for (auto [x, y] : {std::pair{2, 2}, {1277, 697}, {2, 697}, {1277, 2}})
    EXPECT_TRUE(reddish(picture.At(x, y)));
  // The logo and the buttons' labels: cream text in the middle band.
  int cream = 0;
  for (int y = 150; y < 550; ++y)
    for (int x = 300; x < 980; ++x) cream += picture.At(x, y) == engine::Pixel{0xFF, 0xED, 0xCB, 0xFF};
  EXPECT_GT(cream, 500);

  // The first start is over: the next start opens the disclaimer, as the shell asks for "".
  out = Run("", 20, shot);
  std::vector<std::string> screens = Lines(out, "[SCREEN ");
  ASSERT_FALSE(screens.empty()) << out;
  EXPECT_EQ(screens[0], "[SCREEN disclaimer]");
}

// The keys lead from the main menu to the minigame screen, a tap on a card's button starts the
// lane shooter, taps down its lanes shoot, and the back key pays the game's coins into the profile
// and brings the cards back.
TEST_F(MenuDriver, AMinigameStartedFromItsCardPaysItsCoinsIntoTheProfile) {
  std::string script =
      "30 key-down 83\n30 key-up 83\n31 key-down 70\n31 key-up 70\n"  // a language; the layout follows
      "35 key-down 83\n35 key-up 83\n35 key-down 83\n35 key-up 83\n36 key-down 70\n36 key-up 70\n"  // its ok
      "40 key-down 83\n40 key-up 83\n41 key-down 70\n41 key-up 70\n"  // the disclaimer's OK: the logo
      "170 key-down 27\n170 key-up 27\n"  // the main menu: Escape closes the controls question
      "172 key-down 83\n172 key-up 83\n173 key-down 83\n173 key-up 83\n174 key-down 83\n174 key-up 83\n"
      "175 key-down 70\n175 key-up 70\n"                     // its third button: the minigames
      "220 touch-began 640 175\n220 touch-ended 640 175\n";  // the middle card's "go!"
  const int lanes[] = {260, 330, 400, 470, 540, 610};
  for (int frame = 260, i = 0; frame < 560; frame += 4, ++i) {
    const std::string at = " " + std::to_string(200) + " " + std::to_string(lanes[(i / 12) % 6]) + "\n";
    script += std::to_string(frame) + " touch-began" + at + std::to_string(frame) + " touch-ended" + at;
  }
  script += "570 key-down 27\n570 key-up 27\n";
  const std::string shot = dir_.Dir() + "shot.png";
  std::string out = Run(script, 610, shot, "--seed 23");  // the same zombies every run
  std::vector<std::string> screens = Lines(out, "[SCREEN ");
  ASSERT_GE(screens.size(), 2u) << out;
  EXPECT_EQ(screens[screens.size() - 2], "[SCREEN menu.minigames]") << out;
  EXPECT_EQ(screens.back(), "[SCREEN menu.minigames]") << out;
  EXPECT_EQ(Lines(out, "[RUN GAME "), std::vector<std::string>{"[RUN GAME tapz]"}) << out;
  ASSERT_LT(out.find("[RUN GAME tapz]"), out.find("[SCREEN menu.minigames]", out.find("[RUN GAME tapz]")));

  // The profile the run saved holds the coins: a new profile's 50,000 and the shots that hit.
  engine::SetDocumentsFolder(dir_.Dir() + "docs");
  GMS::FILEPATH = engine::UserFolder();
  PlayerData::Reset();
  PlayerData::Load();
  const int coins = PlayerData::SCORE;
  PlayerData::Reset();
  GMS::Reset();
  engine::SetDocumentsFolder("");
  EXPECT_GT(coins, 50000);
  EXPECT_EQ(coins % 10, 0) << "a hit pays 10";
}

}  // namespace
