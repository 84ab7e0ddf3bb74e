/*
 * Builds a level picture in the constructor: load, pack the atlas, fill the cell store, start the
 * stage, then draw the cells and bodies near the camera. Much of this lives in static state of
 * StGame and the world classes, so the destructor resets it, and two of these objects must not
 * overlap.
 */
#include "game/stage/LevelStage.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Renderer.h"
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

LevelStage::LevelStage(const Options& o) {
  ::GMS::screenX = o.width;
  ::GMS::screenY = o.height;
  ::GMS::GAME_SCALE = o.zoom;
  load_ = LoadLevelContent(o.season, o.episode, {o.hero.empty() ? std::string("solder") : o.hero},
                           o.wholeCatalogue);
  // Leaves `ok` false and `stage` and `root_` null, which Screenshot and the destructor test for.
  if (!load_) return;
  ok = true;
  StGame::flashAtlas = std::make_unique<FlashSprite>(true, AtlasSources::From(*load_));
  // Copied now because Start cleans and drops flashAtlas once the texture atlas is made.
  problems = StGame::flashAtlas->Problems();
  regionList = StGame::flashAtlas->aXML();
  atlasRows = StGame::flashAtlas->Rows();
  world::MapSettings::SetLayers();
  if (load_->_mapXML) world::MapReader::ReadMapData(*load_->_mapXML);

  stage = engine::Stage::Create(static_cast<float>(o.width), static_cast<float>(o.height), 0x202030);
  root_ = StGame::Create();
  stage->AddChild(root_);
  StGame::hooks = {};
  StGame::hooks.releaseContent = [this] { load_->CleanData(); };
  root_->Start();

  // The window of cells around the player's start, one cell more on each side.
  const double cx = o.atX.value_or(world::MapSettings::POINT_PLAYER.x);
  const double cy = o.atY.value_or(world::MapSettings::POINT_PLAYER.y);
  // At 1280 by 720 and zoom 3, half the width is 13.33 cells, giving 14 and then 15 with the
  // margin; half the height is 7.5, giving 8 and then 9.
  const int halfW = static_cast<int>(std::ceil(o.width / o.zoom / 2 / 16)) + 1;
  const int halfH = static_cast<int>(std::ceil(o.height / o.zoom / 2 / 16)) + 1;
  // Floor rather than a plain cast, so that a camera at -1 falls in cell -1 and not in cell 0.
  const int col = static_cast<int>(std::floor(cx / 16)), row = static_cast<int>(std::floor(cy / 16));
  for (int z : world::Map::Layers())
    for (const world::MapBitPtr& cell : world::Map::LayerCells(z)) {
      if (std::abs(cell->x - col) > halfW || std::abs(cell->y - row) > halfH || cell->IsLink() ||
          cell->bit->logic)
        continue;
      StGame::DrawMapBit(cell);
      ++cells;
      auto* picture = dynamic_cast<engine::Image*>(StGame::CellPicture(z, cell->name));
      // DrawMapBit places an empty clip when a still tile's picture is missing, so the cell exists
      // but has no texture.
      if (!picture || !picture->GetTexture()) ++unseen;
    }
  std::vector<world::eB> placements = world::MapReader::bodys;
  if (!o.hero.empty())
    placements.push_back({o.hero, world::MapSettings::POINT_PLAYER.x, world::MapSettings::POINT_PLAYER.y});
  for (const world::eB& placed : placements) {
    if (std::abs(placed.x - cx) > halfW * 16 || std::abs(placed.y - cy) > halfH * 16) continue;
    BodyPtr body = BodyMaker::GetBody(placed.name);
    body->x = placed.x;
    body->y = placed.y;
    StGame::DrawBody(body);
    ++bodies;
  }
  // The camera is passed in screen pixels, because the game sprite is scaled by the zoom but
  // positioned in stage units.
  StGame::FrameUpdate(std::trunc(cx * o.zoom), std::trunc(cy * o.zoom));
}

LevelStage::~LevelStage() {
  if (root_) root_->Clean();
  // The releaseContent hook captures `this`, so it must not outlive the object.
  StGame::hooks = {};
  StGame::flashAtlas.reset();
  world::Map::Reset();
  world::MapReader::Reset();
  world::MapSettings::Reset();
  world::Bits::Clean();
  BodyMaker::Clean();
  Weapon::Reset();
  Fx::Reset();
  FxChipper::Reset();
}

bool LevelStage::Screenshot(const std::string& path, std::string* error) {
  if (!stage) {
    if (error) *error = "the level did not load";
    return false;
  }
  auto renderer = engine::CreateSdlRenderer(nullptr, static_cast<int>(stage->StageWidth()),
                                            static_cast<int>(stage->StageHeight()));
  engine::Picture shot;
  if (!renderer || !renderer->Snapshot(*stage, shot)) {
    if (error) *error = "no software renderer to draw the stage";
    return false;
  }
  return engine::SavePng(path, shot, error);
}

}  // namespace game
