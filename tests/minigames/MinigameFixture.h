/*
 * Gives each minigame test a newly installed engine and reset game globals, and takes them down
 * again afterwards, because the stage, the coins and the sound hook are shared by the whole
 * process. A test puts a game on the stage with Play, sends touches through the root stage and
 * moves time on with RunFrames. Random draws come from a queue the test fills, and sounds are
 * collected as "model/action".
 */
#pragma once
// The minigames on a plain engine stage of the headless engine, with the built data tree, a
// temporary documents folder, scripted draws and recorded sounds.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Chance.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "minigames/MiniGame.h"
#include "shell/GMS.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"
#include "support/TempFolder.h"

namespace minigametest {

class MinigameTest : public ::testing::Test {
 protected:
  testsupport::TempFolder docsFolder_;
  std::shared_ptr<engine::Stage> stage;
  std::vector<std::string> sounds;
  std::deque<double> draws;  // scripted draws, then `fallback`
  double fallback = 0.99;
  std::unique_ptr<engine::ScriptedDraws> scripted;

  void SetUp() override { Open(1280, 630); }

  void Open(float w, float h) {
    engine::SetDocumentsFolder(docsFolder_.Dir());
    engine::SetAppFolder(BLAST_DATA_DIR);
    engine::Install(engine::CreateHeadlessEngine("pc", {1920, 1080}));
    GMS::Reset();
    PlayerData::Reset();
    Main::STAGE = engine::Get().stage;
    Main::STAGE->SetStageSize(w, h);
    GMS::FILEPATH = engine::UserFolder();
    GMS::screenX = w;
    GMS::screenY = h;
    GMS::GUI_SCALE = h / 120.0;
    PlayerData::SCORE = 0;
    stage = engine::Stage::Create(w, h);
    Main::STAGE->AddGpuStage(stage);
    minigames::menuSound = [this](const std::string& model, const std::string& action) {
      sounds.push_back(model + "/" + action);
    };
    // The callback uses this fixture's members, so TearDown drops it before they go away.
    scripted = std::make_unique<engine::ScriptedDraws>([this] {
      if (draws.empty()) return fallback;
      double d = draws.front();
      draws.pop_front();
      return d;
    });
    engine::EnableTraceCapture(true);
  }

  void TearDown() override {
    engine::FailNextWriteAfter(-1);
    // A game still on the stage pays its coins as it leaves, so this comes while the engine and
    // PlayerData are still set up.
    if (stage) stage->RemoveChildren(true);
    scripted.reset();
    minigames::menuSound = nullptr;
    engine::EnableTraceCapture(false);
    stage.reset();
    engine::Uninstall();
    Main::STAGE.reset();
    PlayerData::Reset();
    GMS::Reset();
    engine::SetDocumentsFolder("");
    engine::SetAppFolder("");
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Get().RunFrame();
  }

  // Adds a game to the stage and runs until its movie has been built.
  template <class G>
  std::shared_ptr<G> Play(std::shared_ptr<G> game) {
    stage->AddChild(game);
    // The movie arrives some frames after the game is added, so this waits up to ten. The check
    // below is an EXPECT because ASSERT cannot be used in a function that returns a value.
    for (int i = 0; i < 10 && !game->Built(); ++i) RunFrames(1);
    EXPECT_TRUE(game->Built()) << "the game's movie was not built";
    return game;
  }

  void Touch(engine::TouchPhase phase, float x, float y, int finger = 0) {
    Main::STAGE->RouteTouch(finger, phase, x, y);
  }
  void Tap(float x, float y) {
    Touch(engine::TouchPhase::Began, x, y);
    Touch(engine::TouchPhase::Ended, x, y);
  }
};

}  // namespace minigametest
