// A shipped episode on the game stage, as a level start builds it: content loaded, atlas built,
// the cells of the visible window and the map's bodies in it drawn; a screenshot is saved beside
// the build's data tree (stage-herocon-1.png) to look at.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Renderer.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "game/GameTestSupport.h"
#include "game/stage/LevelStage.h"
#include "game/stage/StGame.h"
#include "shell/GMS.h"

namespace game {
namespace {

class ShippedStage : public test::GameTest {};

TEST_F(ShippedStage, FirstEpisodeOfTheFirstSeason) {
  testsupport::ScopedEngine engine(engine::CreateHeadlessEngine("pc", {1280, 720}));
  engine::SetTraceEcho(false);
  {
    // Looking at the first enemies, with the hero standing at the start.
    LevelStage::Options options;
    options.zoom = 2;
    options.atX = 700;
    options.atY = -40;
    LevelStage level(options);
    ASSERT_TRUE(level.ok);
    for (const std::string& p : level.problems) std::printf("missing: %s\n", p.c_str());
    std::printf("%d cells and %d bodies on screen\n", level.cells, level.bodies);
    EXPECT_GT(level.cells, 20);
    EXPECT_EQ(level.unseen, 0) << "cells drawn without a picture";
    EXPECT_GE(level.bodies, 3);
    engine::RenderBatch batch;
    level.stage->Render(batch, {}, 1);
    EXPECT_LE(batch.commands.size(), 2u);
    std::string error;
    EXPECT_TRUE(level.Screenshot(engine::AppFolder() + "../stage-herocon-1.png", &error)) << error;
  }
  engine::SetTraceEcho(true);
  ::GMS::Reset();
}

}  // namespace
}  // namespace game
