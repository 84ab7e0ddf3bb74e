// A shipped episode on the game stage, as a level start builds it: content loaded, atlas built,
// the cells of the visible window and the map's bodies in it drawn; a screenshot is saved beside
// the build's data tree (stage-herocon-1.png) to look at.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Renderer.h"
#include "engine/Trace.h"
#include "game/Fx.h"
#include "game/Weapon.h"
#include "game/bodys/BodyMaker.h"
#include "game/fx/FxChipper.h"
#include "game/stage/LevelContent.h"
#include "game/stage/StGame.h"
#include "shell/GMS.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapReader.h"
#include "world/MapSettings.h"

namespace game {
namespace {

constexpr int kW = 1280, kH = 720;

TEST(ShippedStage, FirstEpisodeOfTheFirstSeason) {
  engine::Install(engine::CreateHeadlessEngine("pc", {kW, kH}));
  engine::SetTraceEcho(false);
  ::GMS::screenX = kW;
  ::GMS::screenY = kH;
  ::GMS::GAME_SCALE = 3;
  auto load = LoadLevelContent("herocon", 1);
  ASSERT_TRUE(load);
  StGame::flashAtlas = std::make_unique<FlashSprite>(true, AtlasSources::From(*load));
  for (const std::string& p : StGame::flashAtlas->Problems()) std::printf("missing: %s\n", p.c_str());
  world::MapSettings::SetLayers();
  world::MapReader::ReadMapData(*load->_mapXML);

  auto stage = engine::Stage::Create(kW, kH, 0x202030);
  auto root = StGame::Create();
  stage->AddChild(root);
  StGame::hooks = {};
  StGame::hooks.releaseContent = [&] { load->CleanData(); };
  root->Start();

  // The camera on the player's start; the window of cells around it, one cell more each side.
  const double zoom = ::GMS::GAME_SCALE;
  const double cx = world::MapSettings::POINT_PLAYER.x, cy = world::MapSettings::POINT_PLAYER.y;
  const int halfW = static_cast<int>(std::ceil(kW / zoom / 2 / 16)) + 1;
  const int halfH = static_cast<int>(std::ceil(kH / zoom / 2 / 16)) + 1;
  const int col = static_cast<int>(std::floor(cx / 16)), row = static_cast<int>(std::floor(cy / 16));
  int cells = 0, unseen = 0;
  for (int z : world::Map::Layers())
    for (const world::MapBitPtr& cell : world::Map::LayerCells(z)) {
      if (std::abs(cell->x - col) > halfW || std::abs(cell->y - row) > halfH || cell->IsLink() ||
          cell->bit->logic)
        continue;
      StGame::DrawMapBit(cell);
      ++cells;
      auto* picture = dynamic_cast<engine::Image*>(StGame::CellPicture(z, cell->name));
      if (!picture || !picture->GetTexture()) ++unseen;
    }
  int bodies = 0;
  for (const world::eB& placed : world::MapReader::bodys) {
    if (std::abs(placed.x - cx) > halfW * 16 || std::abs(placed.y - cy) > halfH * 16) continue;
    BodyPtr body = BodyMaker::GetBody(placed.name);
    body->x = placed.x;
    body->y = placed.y;
    StGame::DrawBody(body);
    ASSERT_TRUE(body->mc);
    ++bodies;
  }
  StGame::FrameUpdate(std::trunc(cx * zoom), std::trunc(cy * zoom));
  EXPECT_GT(cells, 20);
  EXPECT_EQ(unseen, 0) << "cells drawn without a picture";
  std::printf("%d cells and %d bodies on screen, atlas %d regions\n", cells, bodies,
              static_cast<int>(StGame::atlas->GetNames().size()));

  engine::RenderBatch batch;
  stage->Render(batch, {}, 1);
  EXPECT_LE(batch.commands.size(), 2u);

  auto renderer = engine::CreateSdlRenderer(nullptr, kW, kH);
  engine::Picture shot;
  if (renderer && renderer->Snapshot(*stage, shot)) {
    std::string error;
    EXPECT_TRUE(engine::SavePng(engine::AppFolder() + "../stage-herocon-1.png", shot, &error)) << error;
  }
  root->Clean();
  StGame::hooks = {};
  world::Map::Reset();
  world::MapReader::Reset();
  world::MapSettings::Reset();
  world::Bits::Clean();
  BodyMaker::Clean();
  Weapon::Reset();
  Fx::Reset();
  FxChipper::Reset();
  renderer.reset();
  engine::Uninstall();
  engine::SetTraceEcho(true);
}

}  // namespace
}  // namespace game
