// The hero screens and the own-map list through the headless driver: the real binary, its keys,
// pad and touches, its trace lines, its screenshots and the files it leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Picture.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "game/bodys/BodyMaker.h"
#include "game/bodys/herowear/HeroWear.h"
#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "shell/FlashLoad.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Lang.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"
#include "world/FontLoader.h"

namespace {

// The window the driver opens for a 1600 x 1000 screen.
constexpr int kWidth = 1280, kHeight = 700;

class ShopDriver : public ::testing::Test {
 protected:
  std::string Docs() const { return dir_.Dir() + "docs/"; }
  std::string User() const { return Docs() + "tamsu/Blastmire/"; }

  std::string Run(const std::string& script, int frames, const std::string& shot) {
    std::string path = dir_.Dir() + "script.txt";
    std::ofstream(path) << script;
    std::string cmd = std::string("'") + BLAST_HEADLESS_BIN + "' --documents '" + Docs() +
                      "' --resolution 1600x1000 --seed 5 --frames " + std::to_string(frames) + " --script '" +
                      path + "' --screenshot '" + shot + "' 2>/dev/null";
    testsupport::CommandRun run = testsupport::RunCommand(cmd);
    EXPECT_EQ(run.code, 0) << run.out;
    return run.out;
  }
  static std::vector<std::string> Screens(const std::string& out) {
    std::vector<std::string> found;
    for (size_t at = 0; (at = out.find("[SCREEN ", at)) != std::string::npos; ++at)
      found.push_back(out.substr(at, out.find('\n', at) - at));
    return found;
  }
  // The in-process menu on the same window and user folder, for what a run leaves behind and
  // for where the driver has to touch.
  void WithMenu(const std::function<void()>& look) {
    engine::SetDocumentsFolder(Docs());
    engine::SetAppFolder(BLAST_DATA_DIR);
    engine::Install(engine::CreateHeadlessEngine("pc", {1600, 1000}));
    engine::SetTraceEcho(false);
    Main::STAGE = engine::Get().stage;
    Main::STAGE->SetStageSize(kWidth, kHeight);
    GMS::FILEPATH = engine::UserFolder();
    GMS::screenX = kWidth;
    GMS::screenY = kHeight;
    PlayerData::Load();
    world::FontLoader::onError = [](const std::string&) {};
    GMS::menuStart = [](const std::string& s) { GUI::Run(s); };
    look();
    GUI::Reset();
    world::FontLoader::Reset();
    game::BodyMaker::Reset();
    game::HeroWear::Reset();
    Main::Reset();
    GMS::Reset();
    PlayerData::Reset();
    KBControl::Reset();
    Lang::Reset();
    SeasonInformer::Reset();
    engine::Uninstall();
    engine::SetTraceEcho(true);
    engine::SetDocumentsFolder("");
    engine::SetAppFolder("");
  }
  static void StartMenu(const std::string& screen) {
    GMS::RunMenu(screen);
    for (int i = 0; i < 200 && (!KBControl::active || Main::STAGE->GetChildByName(FlashLoad::NAME)); ++i)
      engine::Get().RunFrame();
  }
  static engine::DisplayObject* Find(const std::string& name, engine::Sprite* in = nullptr) {
    if (!in) in = StGUI::STAGE.get();
    for (int i = 0; in && i < in->NumChildren(); ++i) {
      engine::DisplayObject* c = in->GetChildAt(i);
      if (c->name == name) return c;
      if (auto* s = dynamic_cast<engine::Sprite*>(c))
        if (engine::DisplayObject* f = Find(name, s)) return f;
    }
    return nullptr;
  }
  // How many "down" presses reach the control of that name on a screen, from no focus.
  int StepsTo(const std::string& screen, const std::string& control) {
    int steps = 0;
    WithMenu([&] {
      StartMenu(screen);
      if (GUI::screen != screen) GUI::NavigateTo(screen);
      std::vector<engine::DisplayObject*> inputs = GUI::KEYER->Inputs();
      for (size_t i = 0; i < inputs.size() && !steps; ++i)
        if (inputs[i]->name == control) steps = static_cast<int>(i) + 1;
    });
    EXPECT_GT(steps, 0) << control << " on " << screen;
    return steps;
  }
  // Presses S `n` times and then F, from `frame` on.
  static std::string Press(int frame, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += Keys(frame + i, {83});
    return s + Keys(frame + n, {70});
  }
  static std::string Tap(const engine::DisplayObject* o, int frame) {
    engine::Rect r = o->Bounds(nullptr);
    engine::Point p = o->Parent()->LocalToGlobal({r.x + r.width / 2, r.y + r.height / 2});
    const std::string at =
        " " + std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
    return std::to_string(frame) + " touch-began" + at + "\n" + std::to_string(frame) + " touch-ended" + at +
           "\n";
  }
  static std::string Keys(int frame, std::initializer_list<int> codes) {
    std::string s;
    for (int code : codes) {
      s += std::to_string(frame) + " key-down " + std::to_string(code) + "\n" + std::to_string(frame) +
           " key-up " + std::to_string(code) + "\n";
      ++frame;
    }
    return s;
  }
  testsupport::TempFolder dir_;
};

constexpr int S = 83, W = 87, D = 68, F = 70, Enter = 13, Esc = 27;

TEST_F(ShopDriver, ACustomHeroIsMadeAndDressedByKeysAndPadAndARestartKeepsIt) {
  const int toPlay = StepsTo("menu.main", "menu.play"), toTeam = StepsTo("menu.play", "menu.team");
  WithMenu([] {
    PlayerData::FIRSTRUN = false;
    PlayerData::SCORE = 5000;
    PlayerData::Save();
  });
  // The disclaimer's OK, the logo; the main menu's play button by keys.
  std::string script = Press(30, 1) + Press(200, toPlay);
  int f = 210 + toPlay;
  // The play menu's team button by pad: d-pad down as often as needed, then A.
  script += std::to_string(f++) + " controller-added pad\n";
  for (int i = 0; i < toTeam; ++i, f += 2)
    script += std::to_string(f) + " control BUTTON_17 1\n" + std::to_string(f + 1) + " control BUTTON_17 0\n";
  script += std::to_string(f) + " control BUTTON_5 1\n" + std::to_string(f + 1) + " control BUTTON_5 0\n";
  f += 20;
  script += Keys(f, {S, S, F});     // the team screen's create button
  script += Keys(f + 10, {Enter});  // the drawn name
  // The editor: past back and the three plus buttons to the head line, the next item, buy; then
  // up to the health plus, buy a step.
  script += Keys(f + 30, {S, S, S, S, S, D, F, W, W, W, F});
  const std::string shot = dir_.Dir() + "editor.png";
  std::string out = Run(script, f + 60, shot);
  std::vector<std::string> screens = Screens(out);
  ASSERT_GE(screens.size(), 5u) << out;
  EXPECT_EQ(screens[screens.size() - 2], "[SCREEN menu.team]") << out;
  EXPECT_EQ(screens.back(), "[SCREEN menu.edithero]") << out;

  std::vector<std::string> heroes = engine::ListFiles(User() + "MyHeroes");
  ASSERT_EQ(heroes.size(), 1u) << out;
  const std::string hero = heroes[0].substr(0, heroes[0].size() - 4);
  const std::string file = engine::ReadFile(User() + "MyHeroes/" + heroes[0]).value_or("");
  EXPECT_NE(file.find("<myHead value=\"bandana\"/>"), std::string::npos) << file;
  EXPECT_NE(file.find("<myHadd value=\"50\"/>"), std::string::npos) << file;
  int bandana = 0, coins = 0;
  WithMenu([&] {
    game::HeroWear::Read();
    bandana = game::HeroWear::Get("bandana")->cost;
    coins = PlayerData::SCORE;
  });
  EXPECT_EQ(coins, 5000 - bandana - 500);

  // The picture: the red screen with the cream coin line and the figure.
  engine::Picture picture;
  std::string error;
  ASSERT_TRUE(engine::LoadPng(shot, picture, &error)) << error;
  ASSERT_EQ(picture.Width(), kWidth);
  int cream = 0, red = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      engine::Pixel p = picture.At(x, y);
      cream += p == engine::Pixel{0xFF, 0xED, 0xCB, 0xFF};
      red += p.r >= 0x8A && p.r <= 0xA8 && p.g <= 0x1F && p.b == 0;
    }
  EXPECT_GT(cream, 2000);
  EXPECT_GT(red, kWidth * kHeight / 3);

  // A new start: the team screen, back out; the coins and the wear are still there.
  out = Run(Press(30, 1) + Press(200, toPlay) + Press(240, toTeam) + Keys(290, {Esc}), 310, shot);
  screens = Screens(out);
  ASSERT_GE(screens.size(), 2u) << out;
  EXPECT_EQ(screens[screens.size() - 2], "[SCREEN menu.team]") << out;
  EXPECT_EQ(screens.back(), "[SCREEN menu.play]") << out;
  EXPECT_EQ(engine::ReadFile(User() + "MyHeroes/" + heroes[0]).value_or(""), file);
  WithMenu([&] { coins = PlayerData::SCORE; });
  EXPECT_EQ(coins, 5000 - bandana - 500);
  (void)hero;
}

TEST_F(ShopDriver, TheSecondOwnMapCardPlaysItsEpisodeAndCreateOpensTheEditor) {
  const int toPlay = StepsTo("menu.main", "menu.play"), toMaps = StepsTo("menu.play", "menu.mapeditor");
  // Two maps, the older first; the season lists them by name, so "beta" is episode 2.
  WithMenu([] {
    PlayerData::FIRSTRUN = false;
    PlayerData::Save();
    for (const char* map : {"alpha", "beta"}) {
      engine::WriteFileAtomic(GMS::FILEPATH + "MyMaps/" + map + ".xml", "<map></map>");
      ::usleep(20000);
    }
  });
  std::string play;
  WithMenu([&] {
    StartMenu("menu.mapeditor");
    for (int i = 0; i < 120; ++i) engine::Get().RunFrame();  // the row settles
    ASSERT_TRUE(Find("play$beta"));
    play = Tap(Find("play$beta"), 0);
  });
  ASSERT_FALSE(play.empty());
  // To the list by keys: the disclaimer's OK, the main menu's play button, the play menu's own
  // maps; then the touch.
  std::string script = Press(30, 1) + Press(200, toPlay) + Press(240, toMaps);
  std::string touch = play;
  for (size_t at = 0; (at = touch.find("0 touch", at)) != std::string::npos; at += 4)
    touch.replace(at, 1, "400");
  std::string out = Run(script + touch, 420, dir_.Dir() + "list.png");
  std::vector<std::string> screens = Screens(out);
  ASSERT_FALSE(screens.empty()) << out;
  EXPECT_EQ(screens.back(), "[SCREEN menu.mapeditor]") << out;
  EXPECT_NE(out.find("[QUICK GAME RUN] [MyMaps ep:2]"), std::string::npos) << out;

  // Create: the name input starts on the time; Enter takes it and the editor opens on it.
  out =
      Run(Press(30, 1) + Press(200, toPlay) + Press(240, toMaps) + Keys(400, {S, S, F}) + Keys(410, {Enter}),
          500, dir_.Dir() + "editor.png");
  screens = Screens(out);
  ASSERT_FALSE(screens.empty()) << out;
  EXPECT_EQ(screens.back(), "[SCREEN menu.mapeditor]") << out;
  std::vector<std::string> maps = engine::ListFiles(User() + "MyMaps");
  EXPECT_EQ(maps.size(), 3u) << out;  // the editor saves the new map when it opens it
}

}  // namespace
