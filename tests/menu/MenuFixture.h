/*
 * Runs the menu in a test process without a window: a headless engine, a 1280 by 720 stage, the
 * built data folder and a temporary documents folder. Menu and shell state lives in statics, so it
 * is reset both before and after a test. A test calls Start first, which runs frames until key
 * control is on and the load overlay is gone. It then drives the menu with keys and taps, moves
 * time on with RunFrames, and reads results through Find, the statics and the captured trace.
 */
#pragma once
// The menu on the headless engine with the built data tree and a temporary documents folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "engine/headless/NullRenderer.h"
#include "game/bodys/BodyMaker.h"
#include "game/bodys/herowear/HeroWear.h"
#include "menu/GUI.h"
#include "menu/GUIKeyboardInput.h"
#include "menu/StGUI.h"
#include "shell/ErrorCatch.h"
#include "shell/FlashLoad.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Lang.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"
#include "support/TempFolder.h"
#include "world/FontLoader.h"
#include "world/Load.h"

namespace menutest {

class MenuTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  testsupport::TempFolder docsFolder_;

  void SetUp() override {
    engine::SetDocumentsFolder(docsFolder_.Dir());
    engine::SetAppFolder(BLAST_DATA_DIR);
    engine::Install(engine::CreateHeadlessEngine("pc", {1920, 1080}));
    // Comes before the assignments below, so they stand on cleared statics whatever an earlier
    // test in the process left.
    ResetAll();
    engine::SetTraceEcho(false);
    Main::STAGE = engine::Get().stage;
    Main::STAGE->SetStageSize(kWidth, kHeight);
    GMS::FILEPATH = engine::UserFolder();
    GMS::screenX = kWidth;
    GMS::screenY = kHeight;
    // One menu unit in pixels: 720 / 160.0 = 4.5.
    GMS::GUI_SCALE = kHeight / 160.0;
    PlayerData::FIRSTRUN = false;
    PlayerData::LANGUAGE = "en";
    world::FontLoader::onError = [](const std::string& text) { ErrorCatch{text}; };
    GMS::menuStart = [](const std::string& s) { GUI::Run(s); };
    engine::EnableTraceCapture(true);
  }

  void TearDown() override {
    // Main::STAGE points to the engine's stage, so the statics are cleared while the engine is
    // still installed.
    ResetAll();
    engine::EnableTraceCapture(false);
    engine::SetTraceEcho(true);
    engine::Uninstall();
    engine::SetDocumentsFolder("");
    engine::SetAppFolder("");
  }

  static void ResetAll() {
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
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Get().RunFrame();
  }

  // Starts the menu as the shell's hand-over does and runs until the first screen is up.
  void Start(const std::string& screen = "") {
    GMS::RunMenu(screen);
    for (int i = 0; i < 60 && !KBControl::active; ++i) RunFrames(1);
    // A failed assertion here returns from Start alone; the calling test goes on.
    ASSERT_TRUE(KBControl::active) << "the menu did not get ready";
    // The load overlay fades out, taking touches until it is gone.
    for (int i = 0; i < 120 && Main::STAGE->GetChildByName(FlashLoad::NAME); ++i) RunFrames(1);
  }

  void Key(uint32_t code) {
    engine::Get().input.keys.Dispatch({code, true});
    engine::Get().input.keys.Dispatch({code, false});
  }
  void Touch(engine::TouchPhase phase, float x, float y) { Main::STAGE->RouteTouch(0, phase, x, y); }
  void Tap(float x, float y) {
    Touch(engine::TouchPhase::Began, x, y);
    Touch(engine::TouchPhase::Ended, x, y);
  }
  // Taps the middle of a display object.
  void TapOn(const engine::DisplayObject* o) {
    ASSERT_TRUE(o);
    engine::Rect r = o->Bounds(nullptr);
    engine::Point p = o->Parent()->LocalToGlobal({r.x + r.width / 2, r.y + r.height / 2});
    Tap(p.x, p.y);
  }

  // The menu root's child of that name, or a descendant of it.
  static engine::DisplayObject* Find(const std::string& name, engine::Sprite* in = nullptr) {
    // A null start means the menu root, so a caller that passes a failed cast searches the whole
    // menu, not nothing.
    if (!in) in = StGUI::STAGE.get();
    if (!in) return nullptr;
    for (int i = 0; i < in->NumChildren(); ++i) {
      engine::DisplayObject* c = in->GetChildAt(i);
      // The name is compared before going deeper, so a container wins over a child of the same
      // name: "tapz" finds the minigame card, not the button inside it.
      if (c->name == name) return c;
      if (auto* s = dynamic_cast<engine::Sprite*>(c))
        if (engine::DisplayObject* found = Find(name, s)) return found;
    }
    return nullptr;
  }

  std::vector<std::string> Lines() {
    // New lines are added to those of earlier calls, so each call returns the trace since the test
    // began.
    for (auto& l : engine::TakeTraceLines()) lines.push_back(l);
    return lines;
  }
  std::vector<std::string> lines;
};

}  // namespace menutest
