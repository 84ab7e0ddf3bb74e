// The card carousel: a frame of the menu with a row of 200 own-map cards gliding from one end to
// the other (the glide's move, the display tree's walk and the batch), against the 16.7 ms of a
// frame at 60 Hz. Plain timing, the best of several runs, so that a busy machine compares its
// quiet moments.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Headless.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "menu/GUI.h"
#include "menu/GUIScreenBasic.h"
#include "menu/StGUI.h"
#include "menu/controls/EditorCover.h"
#include "menu/controls/MultiSlider.h"
#include "shell/FlashLoad.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"

namespace {

std::weak_ptr<MultiSlider> g_row;

}  // namespace

int main() {
  const std::string docs = bench::InstallHeadless("carousel", "pc", {1920, 1080});

  Main::STAGE = engine::Get().stage;
  Main::STAGE->SetStageSize(1280, 720);
  GMS::FILEPATH = engine::UserFolder();
  GMS::screenX = 1280;
  GMS::screenY = 720;
  PlayerData::FIRSTRUN = false;
  GMS::menuStart = [](const std::string& s) { GUI::Run(s); };
  StGUI::Routes()["bench.carousel"] = [](const std::string&) {
    auto screen = std::make_shared<GUIScreenBasic>(true);
    std::vector<engine::DisplayPtr> cards;
    for (int i = 0; i < 200; ++i)
      cards.push_back(EditorCover::Create("my map " + std::to_string(i), nullptr));
    auto row = MultiSlider::Create(cards);
    row->y = static_cast<float>(GMS::GUI_SCALE) * 4;
    screen->AddChild(row);
    g_row = row;
    return engine::DisplayPtr(screen);
  };
  GMS::RunMenu("bench.carousel");
  for (int i = 0; i < 300 && (!KBControl::active || Main::STAGE->GetChildByName(FlashLoad::NAME)); ++i)
    engine::Get().RunFrame();
  std::shared_ptr<MultiSlider> row = g_row.lock();
  if (!row || !row->Scrolling()) {
    std::fprintf(stderr, "the carousel did not come up\n");
    return 1;
  }
  // The row glides without end: each time it arrives it sets off for the other end.
  bool toLast = true;
  auto frame = [&] {
    if (!row->introfx) {
      row->Focus(toLast ? "my map 199" : "my map 0", false);
      toLast = !toLast;
    }
    engine::Get().RunFrame();
  };
  for (int i = 0; i < 60; ++i) frame();
  double best = 1e9;
  int moving = 0;
  for (int run = 0; run < 7; ++run) {
    const int n = 300;
    const float before = row->x;
    best = std::min(best, bench::Seconds([&] {
                            for (int i = 0; i < n; ++i) frame();
                          }) / n);
    moving += row->x != before;
  }
  std::printf("carousel frame %.4f ms (%d quads, %d of 7 runs moved the row)\n", best * 1e3,
              engine::Get().renderer->LastQuads(), moving);

  row.reset();
  GUI::Clean();
  GUI::Reset();
  engine::Uninstall();
  std::filesystem::remove_all(docs);
  std::printf("Carousel ratio %.4f (target <= 0.05)\n", best / (1.0 / 60));
  return 0;
}
