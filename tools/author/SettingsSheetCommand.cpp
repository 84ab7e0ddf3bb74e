// blast-author settingssheet: review pictures of the settings screens as the menu shows them:
// the settings, game and control settings, the key binding screen (at rest and during a capture),
// the pad binding screen, the layout editor and the full reset's question, in English and Russian,
// on "pc" (16:9) and "android" (2:1), at 480, 720 and 1080 pixels of height. One PNG a platform,
// language and height, the screens in two columns.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "AuthorCommands.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "menu/screens/SettingsScreens.h"
#include "shell/FlashLoad.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Lang.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"

namespace author {
namespace {

void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::Get().RunFrame();
}

// One screen of the sheet: open brings the menu to it, name is what a failure message shows, and
// pcOnly leaves it out on the other platform.
struct Shot {
  const char* name;
  std::function<void()> open;
  bool pcOnly = false;
};

}  // namespace

// Returns 2 for bad arguments, 1 if a screen could not be drawn or a sheet not saved, and 0
// otherwise. The list of shots is made once and replayed for the twelve sheets: two platforms, two
// languages and three heights.
int SettingsSheet(const Args& args) {
  ReviewSheetRun run;
  if (!StartReviewSheet("settingssheet", args, run)) return 2;
  const std::string& out = run.out;
  const std::string& docs = run.docs;
  const std::vector<Shot> shots = {
      {"menu.settings", [] { GUI::NavigateTo("menu.settings"); }},
      {"settings.game", [] { GUI::NavigateTo("settings.game"); }},
      {"settings.cntrl", [] { GUI::NavigateTo("settings.cntrl"); }},
      {"settings.cntkeys", [] { GUI::NavigateTo("settings.cntkeys"); }, true},
      {"settings.cntkeys capturing",
       [] {
         GUI::NavigateTo("settings.cntkeys");
         // "set" by the keys, then two keys bound: the third row blinks
         for (int i = 0; i < 8; ++i) KBControl::DirectInput(KBControl::act_down, true);
         // One further step down is made if the focus has not reached the "set" button yet. With
         // nothing focused no step is made, as the pointer is tested first.
         if (engine::DisplayObject* f = GUI::KEYER->Focused(); f && f->name != "settings.cntkeys.set")
           KBControl::DirectInput(KBControl::act_down, true);
         KBControl::DirectInput(KBControl::act_fire, true);
         for (uint32_t k : {73u, 75u}) {
           // Down and up are sent as a pair, so the first key is released before the second is
           // pressed.
           engine::Get().input.keys.Dispatch({k, true});
           engine::Get().input.keys.Dispatch({k, false});
         }
       },
       true},
      {"settings.gamepadinput", [] { GUI::NavigateTo("settings.gamepadinput"); }},
      {"settings.gamegui", [] { GUI::NavigateTo("settings.gamegui", "settings.cntrl"); }},
      {"full reset", [] {
         // The question is asked with the settings screen already open, so the picture shows it
         // over that screen.
         GUI::NavigateTo("menu.settings");
         Settings::AskFullReset();
       }}};
  int rc = 0;
  for (const char* platform : {"pc", "android"}) {
    for (const char* language : {"en", "ru"}) {
      for (int height : {480, 720, 1080}) {
        const bool pc = std::string(platform) == "pc";
        // At 480 this gives 853 for "pc" and 960 for "android".
        const int width = pc ? height * 16 / 9 : height * 2;
        engine::Install(engine::CreateHeadlessEngine(platform, {width, height}));
        // Without an offscreen renderer the engine stays with the one it has.
        if (auto r = engine::CreateSdlRenderer(nullptr, width, height)) engine::Get().renderer = std::move(r);
        Main::STAGE = engine::Get().stage;
        Main::STAGE->SetStageSize(static_cast<float>(width), static_cast<float>(height));
        GMS::PLATFORM = platform;
        GMS::FILEPATH = engine::UserFolder();
        GMS::screenX = width;
        GMS::screenY = height;
        // Whole steps: 4, 6 and 9 for the three heights. The lower bound of 1 would matter below a
        // height of 120.
        GMS::GAMEGUI_SCALE = std::max(1, height / 120);
        PlayerData::FIRSTRUN = false;
        PlayerData::LANGUAGE = language;
        // The default bindings are set before the menu starts, so the pad screen shows the same
        // keys in each sheet.
        PlayerData::PADKEYS = PlayerData::DefaultPadKeys();
        PlayerData::frozen = true;  // the review saves nothing
        GMS::menuStart = [](const std::string& s) { GUI::Run(s); };
        GMS::RunMenu("menu.settings");
        // Waits for the keyboard control to be active and the loading screen to be gone, for 200
        // frames at most, so a menu that fails to start can't hang the run.
        for (int i = 0; i < 200 && (!KBControl::active || Main::STAGE->GetChildByName(FlashLoad::NAME)); ++i)
          Frames(1);
        engine::Get().input.controllerAdded.Dispatch({0, "pad"});  // the gamepad button shows
        std::vector<engine::Picture> pictures;
        for (const Shot& s : shots) {
          // The two key binding shots are skipped off "pc", which leaves six screens there instead
          // of eight.
          if (s.pcOnly && !pc) continue;
          // The screens of one sheet are opened one after another in the same running menu, with
          // one frame to settle before the picture.
          s.open();
          Frames(1);
          engine::Picture shot;
          if (!GUI::stage || !engine::Get().renderer->Snapshot(*GUI::stage, shot)) {
            std::fprintf(stderr, "blast-author settingssheet: no picture of %s\n", s.name);
            rc = 1;
            // An empty picture of full size stands in for the failed one, so the screens after it
            // keep their cells.
            shot = engine::Picture(width, height);
          }
          pictures.push_back(std::move(shot));
        }
        // Adding 1 before halving rounds an odd count up to a full row. Eight screens make 4 rows
        // and six make 3; the "pc" sheet at 480 is 2 * 859 + 6 = 1724 wide and 4 * 486 + 6 = 1950
        // high.
        const int gap = 6, columns = 2, rows = (static_cast<int>(pictures.size()) + 1) / 2;
        engine::Picture sheet(columns * (width + gap) + gap, rows * (height + gap) + gap, {40, 36, 48, 255});
        for (size_t i = 0; i < pictures.size(); ++i) {
          // Fills from left to right, then down: picture 3 goes to column 1 of row 1, at 480 on
          // "pc" that is x = 865 and y = 492.
          const int ox = gap + static_cast<int>(i % columns) * (width + gap);
          const int oy = gap + static_cast<int>(i / columns) * (height + gap);
          const engine::Picture& p = pictures[i];
          for (int y = 0; y < p.Height() && y < height; ++y)
            for (int x = 0; x < p.Width() && x < width; ++x) sheet.Set(ox + x, oy + y, p.At(x, y));
        }
        const std::string file =
            out + "settings-" + platform + "-" + language + "-" + std::to_string(height) + ".png";
        if (!SaveReviewPicture("settingssheet", file, sheet)) rc = 1;
        // Platform, language, bindings and sizes live in static members, so they are reset here or
        // they would leak into the next sheet. The engine goes last, after what was built on it.
        GUI::Clean();
        GUI::Reset();
        KBControl::Reset();
        PlayerData::Reset();
        Lang::Reset();
        GMS::Reset();
        Main::Reset();
        engine::Uninstall();
      }
    }
  }
  std::filesystem::remove_all(docs);
  return rc;
}

}  // namespace author
