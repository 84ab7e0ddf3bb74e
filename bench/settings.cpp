// The on-screen layout editor during a drag: every frame a finger moves the arrow pad and the
// frame runs (input, the menu's frame work, the batch), against the 16.7 ms of a frame at 60 Hz.
// Plain timing, the best of several runs, so that a busy machine compares its quiet moments.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Headless.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "shell/FlashLoad.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"

int main() {
  const std::string docs = bench::InstallHeadless("settings", "android", {1920, 1080});

  Main::STAGE = engine::Get().stage;
  Main::STAGE->SetStageSize(1920, 1080);
  GMS::PLATFORM = "android";  // the hint text too
  GMS::FILEPATH = engine::UserFolder();
  GMS::screenX = 1920;
  GMS::screenY = 1080;
  GMS::GAMEGUI_SCALE = 4;
  PlayerData::FIRSTRUN = false;
  GMS::menuStart = [](const std::string& s) { GUI::Run(s); };
  GMS::RunMenu("settings.cntrl");
  for (int i = 0; i < 300 && (!KBControl::active || Main::STAGE->GetChildByName(FlashLoad::NAME)); ++i)
    engine::Get().RunFrame();
  GUI::NavigateTo("settings.gamegui", "settings.cntrl");
  engine::DisplayObject* pad = StGUI::STAGE ? StGUI::STAGE->GetChildByName("gamegui") : nullptr;
  auto* screen = dynamic_cast<engine::Sprite*>(pad);
  engine::DisplayObject* arrows = screen ? screen->GetChildByName("arrows") : nullptr;
  if (!arrows) {
    std::fprintf(stderr, "the layout editor did not open\n");
    return 1;
  }
  const float x0 = arrows->x + 4, y0 = arrows->y + 4;
  Main::STAGE->RouteTouch(0, engine::TouchPhase::Began, x0, y0);
  int step = 0;
  auto frame = [&] {
    ++step;
    const float t = static_cast<float>(step % 400);
    Main::STAGE->RouteTouch(0, engine::TouchPhase::Moved, x0 + t * 2, y0 - t);
    engine::Get().RunFrame();
  };
  for (int i = 0; i < 60; ++i) frame();
  if (arrows->x == x0 - 4) {
    std::fprintf(stderr, "the arrow pad does not follow the finger\n");
    return 1;
  }
  double best = 1e9;
  for (int run = 0; run < 7; ++run) {
    const int n = 300;
    best = std::min(best, bench::Seconds([&] {
                            for (int i = 0; i < n; ++i) frame();
                          }) / n);
  }
  Main::STAGE->RouteTouch(0, engine::TouchPhase::Ended, x0, y0);
  std::printf("layout editor frame during a drag %.4f ms (%d quads)\n", best * 1e3,
              engine::Get().renderer->LastQuads());

  GUI::Clean();
  GUI::Reset();
  engine::Uninstall();
  std::filesystem::remove_all(docs);
  std::printf("Settings ratio %.4f (target <= 0.02)\n", best / (1.0 / 60));
  return 0;
}
