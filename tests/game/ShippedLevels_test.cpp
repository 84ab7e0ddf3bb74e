// The shipped episodes of the first season stand up in the physics with the rules running:
// the player lands on the ground and lives, and no body falls through the world.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "engine/Files.h"
#include "game/Fx.h"
#include "world/Load.h"

namespace game {
namespace {

using test::LevelTest;

class ShippedLevels : public LevelTest {};

TEST_F(ShippedLevels, TheFirstEpisodesStandAndThePlayerLives) {
  test::TempFolder docs;
  engine::SetDocumentsFolder(docs.Path());
  for (int ep = 1; ep <= 4; ++ep) {
    // Game and map state lives in statics, so each episode starts from a full reset and nothing of
    // the last one leaks in.
    ResetAll();
    world::MapSettings::SetLayers();
    // The hook reads the fixture's window through this, so the values written in the frame loop
    // below reach the game without setting it again.
    GameHooks::window = [this] { return window; };
    world::Load load([] {}, "herocon", ep, "");
    ASSERT_TRUE(load._mapXML) << ep;
    world::Bits::GetAllBits(load.allbits);
    world::Bits::Clean();
    world::MapSettings::ReadMapSettings(*load._mapXML);
    world::MapReader::ReadMapData(*load._mapXML);
    Weapon::SetWeapon(ListOf(load.OXLGun));
    if (load._FxXML) Fx::SetFx(*load._FxXML);
    BodyMaker::SetBodysXML(ListOf(load.OXLbodys), KeyedOf(load.OXLmodels));
    PlayerData::GAME_quickheroes = std::make_shared<HeroList>(HeroList{"solder", "solder"});
    PlayerData::GAME_currentBody = "solder";

    const world::RealPoint start = world::MapSettings::POINT_PLAYER;
    // Pixels become 16-pixel cells, and the window is 20 by 12 cells with the start near its
    // middle: a start x of 200 is cell 12, so the left edge is 2.
    window = {std::floor(start.x / 16) - 10, std::floor(start.y / 16) - 6, 20, 12};
    Logic::SetLogic();
    LogicBodys::CreatePlayer(false, true, true);
    world::Map::FlushMap();
    world::Map::fzx_destroy = Fzx::RemoveMb;
    world::Map::fallblock = [](const world::MapBitPtr& c) { LogicBodys::MakeFallingBlock(c); };
    LogicBodys::ReadMapBodys(world::MapReader::bodys);
    Fzx::Init();
    const size_t bodies = Logic::BODYS.size();
    ASSERT_TRUE(Logic::PLAYER) << ep;
    // A second reference, so that the check after the frames can tell whether Logic::PLAYER was
    // cleared or replaced.
    const BodyPtr player = Logic::PLAYER;
    int died = 0;
    for (int frame = 0; frame < 600; ++frame) {
      window.x = std::floor(player->x / 16) - 10;
      window.y = std::floor(player->y / 16) - 6;
      const size_t before = Logic::BODYS.size();
      Logic::Frame();
      // The sizes are unsigned, so they are compared first: a frame that adds bodies would
      // otherwise wrap the difference to a huge number.
      died += static_cast<int>(before > Logic::BODYS.size() ? before - Logic::BODYS.size() : 0);
    }
    EXPECT_GT(bodies, 3u) << "herocon " << ep;
    EXPECT_GT(world::Map::LayerCells(3).size(), 100u) << "herocon " << ep;
    EXPECT_EQ(Logic::PLAYER, player) << "herocon " << ep;
    EXPECT_TRUE(player->land_solid) << "herocon " << ep;
    // Y grows downwards, so a value below the kill line's means that the player is still above it.
    EXPECT_LT(player->y, Logic::bound_minY) << "herocon " << ep;
    EXPECT_EQ(died, 0) << "herocon " << ep << ": of " << bodies;
    for (const BodyPtr& b : Logic::BODYS)
      EXPECT_TRUE(std::isfinite(b->x) && std::isfinite(b->y)) << "herocon " << ep << " " << b->name;
    Logic::StopLevel();
  }
  engine::SetDocumentsFolder("");
}

}  // namespace
}  // namespace game
