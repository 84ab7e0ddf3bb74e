// The menu: building its atlas from the shipped Menu/redmenu (both fonts on top, one walk over
// every scene) beside the whole-movie converter on the same movie, and one menu frame (the red
// background's stripes, a screen of 12 buttons, the focus blink, the batch) against the 16.7 ms
// of a frame at 60 Hz. Plain timing, the best of 25 interleaved runs, so that a busy machine
// compares its quiet moments. The figure the atlas is judged by comes last.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Headless.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Movie.h"
#include "menu/Atlaser.h"
#include "menu/GUI.h"
#include "menu/GUIScreenBasic.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "shell/FlashLoad.h"
#include "shell/FontMaker.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/MagicMc.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"

int main() {
  const std::string docs = bench::InstallHeadless("menu", "pc", {1920, 1080});

  const std::string data = engine::AppFolder();
  auto menu = engine::ReadMovie(data + "Menu/redmenu");
  auto pixo = engine::ReadMovie(data + "Data/Font/pixomamoder");
  auto gorb = engine::ReadMovie(data + "Data/Font/gorb");
  if (!menu || !pixo || !gorb) {
    std::fprintf(stderr, "the menu movie or the fonts are missing under %s\n", data.c_str());
    return 1;
  }
  double atlaser = 1e9, walk = 1e9, magic = 1e9;
  constexpr int kRuns = 25;
  for (int i = 0; i < kRuns; ++i) {
    atlaser = std::min(atlaser, bench::Seconds([&] { Atlaser::Build(*menu, *pixo, *gorb); }));
    walk = std::min(walk, bench::Seconds([&] { Atlaser::FramesOnly(*menu); }));
    magic = std::min(magic, bench::Seconds([&] { shell::MagicMc::Convert(*menu); }));
  }
  double fonts = 1e9;
  for (int i = 0; i < kRuns; ++i)
    fonts = std::min(fonts, bench::Seconds([&] {
                       shell::FontMaker a("pixomamoder", *pixo, 0);
                       shell::FontMaker b("gorb", *gorb, 0);
                     }));
  std::printf(
      "Atlaser %.2f ms (its walk of the movie %.2f ms, the two fonts alone %.2f ms), MagicMc %.2f ms\n",
      atlaser * 1e3, walk * 1e3, fonts * 1e3, magic * 1e3);

  // A running menu with a screen of 12 buttons, one of them focused and blinking.
  Main::STAGE = engine::Get().stage;
  Main::STAGE->SetStageSize(1280, 720);
  GMS::FILEPATH = engine::UserFolder();
  GMS::screenX = 1280;
  GMS::screenY = 720;
  PlayerData::FIRSTRUN = false;
  GMS::menuStart = [](const std::string& s) { GUI::Run(s); };
  StGUI::Routes()["bench.twelve"] = [](const std::string&) {
    auto screen = std::make_shared<GUIScreenBasic>(true);
    for (int i = 0; i < 12; ++i) screen->Place(ButtonGUI::Create("b" + std::to_string(i), "menu.back"));
    screen->Center();
    return engine::DisplayPtr(screen);
  };
  GMS::RunMenu("bench.twelve");
  for (int i = 0; i < 300 && (!KBControl::active || Main::STAGE->GetChildByName(FlashLoad::NAME)); ++i)
    engine::Get().RunFrame();
  KBControl::DirectInput(KBControl::act_down, true);
  for (int i = 0; i < 60; ++i) engine::Get().RunFrame();
  double frame = 1e9;
  for (int run = 0; run < 7; ++run) {
    const int n = 300;
    frame = std::min(frame, bench::Seconds([&] {
                              for (int i = 0; i < n; ++i) engine::Get().RunFrame();
                            }) / n);
  }
  std::printf("menu frame %.4f ms (%d quads)\n", frame * 1e3, engine::Get().renderer->LastQuads());

  GUI::Clean();
  GUI::Reset();
  engine::Uninstall();
  std::filesystem::remove_all(docs);
  // The fonts are work the converter does not do: the walk of the movie is the like-for-like part.
  std::printf("MenuFrame ratio %.4f (target <= 0.03)\n", frame / (1.0 / 60));
  std::printf("MenuAtlas walk ratio %.2f (target <= 1.5)\n", walk / magic);
  std::printf("MenuAtlas with fonts ratio %.2f (target <= 1.5)\n", atlaser / magic);
  return 0;
}
