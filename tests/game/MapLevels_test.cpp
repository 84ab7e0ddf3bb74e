// Levels read from map files stand up in the physics with the rules running: the shipped
// episodes of the first season, and small maps that each show one physical rule, played as own
// maps are.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "LevelFixture.h"
#include "engine/Files.h"
#include "game/Fx.h"
#include "game/logic/Force.h"
#include "game/logic/LogicBullets.h"
#include "game/logic/LogicPlayer.h"
#include "game/logic/Mover.h"
#include "game/logic/xgers/XGersLogic.h"
#include "world/Load.h"

namespace game {
namespace {

using test::LevelTest;

class MapLevels : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    engine::SetDocumentsFolder(docs.Path());
  }
  void TearDown() override {
    engine::SetDocumentsFolder("");
    LevelTest::TearDown();
  }

  // Reads a level as the game's load chain does, without pictures, and starts play.
  // With `scripts` the tile functions and triggers run, as in the game.
  void Start(const std::string& season, int ep, const std::string& mapPath = "", bool scripts = false) {
    ResetAll();
    world::MapSettings::SetLayers();
    GameHooks::window = [this] { return window; };
    world::Load load([] {}, season, ep, mapPath);
    ASSERT_TRUE(load._mapXML);
    world::Bits::GetAllBits(load.allbits);
    world::Bits::Clean();
    world::MapSettings::ReadMapSettings(*load._mapXML);
    world::MapReader::ReadMapData(*load._mapXML);
    Weapon::SetWeapon(ListOf(load.OXLGun));
    if (load._FxXML) Fx::SetFx(*load._FxXML);
    BodyMaker::SetBodysXML(ListOf(load.OXLbodys), KeyedOf(load.OXLmodels));
    // Sizes come from the art, which these tests do not build: every body gets a hero's.
    for (auto& [name, t] : BodyMaker::list) {
      if (t->width <= 0) t->width = 12;
      if (t->height <= 0) t->height = 16;
    }
    const auto& preset = world::MapSettings::PRESETTEDHEROES;
    PlayerData::GAME_quickheroes =
        std::make_shared<HeroList>(preset && !preset->empty() ? *preset : HeroList{"solder", "solder"});
    PlayerData::GAME_currentBody = "solder";

    const world::RealPoint start = world::MapSettings::POINT_PLAYER;
    window = {std::floor(start.x / 16) - 10, std::floor(start.y / 16) - 6, 20, 12};
    if (scripts) LevelScripts::Install();
    Logic::SetLogic();
    LogicBodys::CreatePlayer(false, true, true);
    if (scripts)
      LevelScripts::FlushMap();
    else
      world::Map::FlushMap();
    world::Map::fzx_destroy = Fzx::RemoveMb;
    world::Map::fallblock = [](const world::MapBitPtr& c) { LogicBodys::MakeFallingBlock(c); };
    LogicBodys::ReadMapBodys(world::MapReader::bodys);
    Fzx::Init();
  }
  // Runs frames with the window on the player; the number of bodies that left the list.
  int Play(int frames) {
    int gone = 0;
    for (int frame = 0; frame < frames; ++frame) {
      if (BodyPtr p = Logic::PLAYER) {
        window.x = std::floor(p->x / 16) - 10;
        window.y = std::floor(p->y / 16) - 6;
      }
      const size_t before = Logic::BODYS.size();
      Logic::Frame();
      if (Logic::BODYS.size() < before) gone += static_cast<int>(before - Logic::BODYS.size());
    }
    return gone;
  }
  static BodyPtr Named(const std::string& name) {
    for (const BodyPtr& b : Logic::BODYS)
      if (b->name == name) return b;
    return nullptr;
  }

  test::TempFolder docs;
};

TEST_F(MapLevels, TheFirstEpisodesStandAndThePlayerLives) {
  for (int ep = 1; ep <= 4; ++ep) {
    Start("herocon", ep);
    const size_t bodies = Logic::BODYS.size();
    ASSERT_TRUE(Logic::PLAYER) << ep;
    const BodyPtr player = Logic::PLAYER;
    EXPECT_GT(bodies, 3u) << "herocon " << ep;
    EXPECT_GT(world::Map::LayerCells(3).size(), 100u) << "herocon " << ep;
    EXPECT_EQ(Play(600), 0) << "herocon " << ep << ": a body of " << bodies << " fell out";
    EXPECT_EQ(Logic::PLAYER, player) << "herocon " << ep;
    EXPECT_TRUE(player->land_solid) << "herocon " << ep;
    EXPECT_LT(player->y, Logic::bound_minY) << "herocon " << ep;
    for (const BodyPtr& b : Logic::BODYS)
      EXPECT_TRUE(std::isfinite(b->x) && std::isfinite(b->y)) << "herocon " << ep << " " << b->name;
    Logic::StopLevel();
  }
}

TEST_F(MapLevels, EachFixtureMapShowsItsRule) {
  struct Case {
    const char* map;
    std::function<void()> act;    // after the first 30 frames
    std::function<void()> check;  // after 150 more
  };
  int hits = 0;
  const Case cases[] = {
      {"ladder", [] {}, [] { EXPECT_TRUE(Logic::PLAYER->land_ladder); }},
      {"hittile", [&] { hits = 0; }, [&] { EXPECT_GE(hits, 100); }},
      {"fallingcolumn", [] { Logic::DestroyMapBit(world::Map::GetMapBit(20, -5, 3)); },
       [] {
         EXPECT_FALSE(Named("nudezombie"));  // crushed by the falling boulders
         EXPECT_EQ(world::Map::GetMapBit(20, -7, 3), nullptr);
       }},
      {"mine", [] {}, [] { EXPECT_FALSE(Named("mine01")); }},
      {"hitter", [] {}, [] { EXPECT_FALSE(Named("goose")); }},
      {"elevator", [] {}, [] { EXPECT_EQ(Named("elevator01")->y, -48); }},
      {"hoverbike", [] { Logic::PLAYER->move_up = true; },
       [] { EXPECT_EQ(Logic::PLAYER->name, "hoveruno"); }},
      {"furyhero",
       [] {
         Logic::SCOREREAL = 10;
         LogicBodys::KillBody(Logic::PLAYER);
       },
       [] {
         ASSERT_TRUE(Logic::PLAYER);
         EXPECT_TRUE(Logic::PLAYER->rager);
         EXPECT_EQ(Logic::PLAYER->name, BodyMaker::list.at("solder")->ragebody);
       }},
      {"empty", [] {}, [] { EXPECT_GT(Logic::PLAYER->health, 0); }},
      {"narrow", [] {},
       [] {
         EXPECT_LE(Logic::PLAYER->x, Logic::bound_maxX);
         EXPECT_TRUE(Logic::PLAYER->land_solid);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    Start("", 0, std::string(BLAST_TEST_DIR) + "/game/fixtures/maps/" + c.map);
    Callbacks::BodyHitBit = [&](const BodyPtr&, const world::MapBitPtr&) { ++hits; };
    ASSERT_TRUE(Logic::PLAYER);
    Play(30);
    c.act();
    for (int i = 0; i < 150; ++i) {
      if (std::string(c.map) == "narrow" && Logic::PLAYER && Logic::PLAYER->fzx)
        Fzx::SetVelocity(Logic::PLAYER->fzx, 300, cpBodyGetVelocity(Logic::PLAYER->fzx).y);
      Play(1);
    }
    c.check();
    Logic::StopLevel();
  }
}

TEST_F(MapLevels, ScriptedEpisodesReachTheirCheckpointsAndWinOnce) {
  // The route: the player is carried from checkpoint to checkpoint and on to each win tile (or
  // into the white light) in turn, kept alive on the way; the scripts and tile functions run.
  for (int ep = 1; ep <= 9; ++ep) {
    SCOPED_TRACE("herocon " + std::to_string(ep));
    Start("herocon", ep, "", true);
    ASSERT_TRUE(Logic::PLAYER);
    std::vector<world::MapBitPtr> cheks, wins;
    for (const world::MapBitPtr& c : world::Map::LayerCells(3)) {
      if (c->IsLink()) continue;
      const std::string& fn = c->bit->fn_hit;
      if (fn == "player_chekpoint" || fn == "player_chekpointfake") cheks.push_back(c);
      if (fn == "player_win" || fn == "player_winfake") wins.push_back(c);
    }
    XgerPtr light, still;
    for (const XgerPtr& x : XGersLogic::list)
      for (const XDoPtr& a : x->acts) {
        if (a->act == "winfxwhite") light = x;
        if (a->act == "control") still = x;
      }
    ASSERT_TRUE(!wins.empty() || light);
    engine::TakeTraceLines();
    auto visit = [&](double x, double y, int frames) {
      for (int f = 0; f < frames; ++f) {
        const BodyPtr p = Logic::PLAYER;
        if (!p || !p->fzx) {
          Play(1);
          continue;
        }
        p->health = std::max(p->health, 1000);
        if (f < frames / 2) {
          Fzx::SetPosition(p->fzx, x, y);
          Fzx::SetVelocity(p->fzx, 0, 0);
        }
        Play(1);
        engine::Get().loop.RunFrame();
      }
    };
    for (const world::MapBitPtr& c : cheks) {
      const int before = Logic::SCOREREAL;
      const bool real = c->bit->fn_hit == "player_chekpoint";
      visit(16.0 * c->x + 8, 16.0 * c->y + 8, 20);
      const world::MapBitPtr now = world::Map::GetMapBit(c->x, c->y, 3);
      EXPECT_TRUE(!now || now->bit != c->bit) << c->Name();  // gone, or its used picture
      if (real) EXPECT_GE(Logic::SCOREREAL - before, 50) << c->Name();
      EXPECT_EQ(world::MapSettings::POINT_PLAYER, (world::RealPoint{16.0 * c->x + 16, 16.0 * c->y + 16}));
    }
    if (still) visit(still->zone.x + 8, still->zone.y + still->zone.height - 12, 10);
    if (!wins.empty()) {
      for (const world::MapBitPtr& c : wins) visit(16.0 * c->x + 8, 16.0 * c->y + 8, 20);
    } else {
      visit(light->zone.x + 8, light->zone.y + light->zone.height - 12, 90);
    }
    EXPECT_TRUE(Logic::won);
    EXPECT_EQ(Count("[INGAME TIME"), 1);
    if (ep == 7) {
      EXPECT_TRUE(Logic::GAME_KILLEMALL);  // the train script ran
      EXPECT_EQ(world::MapSettings::GRAVITY, 9);
    }
    if (ep == 8) {
      EXPECT_EQ(world::MapSettings::GRAVITY, 3);
      EXPECT_NEAR(Force::GRAVITY.power, 3.5 / 60, 1e-12);
      EXPECT_EQ(Logic::PLAYER->jump_power, 0);  // the flat end took the jump
    }
    Logic::StopLevel();
    LevelScripts::Stop();
  }
}

// Shots of power 30 from the player with movement and bullets plugged in: the crate of hardness 40
// breaks at the second, the brick of hardness 100 behind it at the fourth, the gate of hardness 0
// on the other side never.
TEST_F(MapLevels, ShotsBreakCellsByTheirHardness) {
  Start("", 0, std::string(BLAST_TEST_DIR) + "/game/fixtures/maps/crates");
  Mover::Install();
  LogicBullets::Install();
  ASSERT_TRUE(Logic::PLAYER);
  Play(30);
  const BodyPtr p = Logic::PLAYER;
  ASSERT_TRUE(p->land_solid);
  WeaponPtr gun = Weapon::GetWeapon("pistol");
  ASSERT_TRUE(gun);
  gun->power = 30;
  gun->angle_range = 0;
  p->weapon = gun;
  p->weapon_name = "pistol";  // its own weapon, not a bonus one that runs out
  p->firePointX = p->firePointY = 0;
  auto tile = [](int x) {
    world::MapBitPtr c = world::Map::GetMapBit(x, -1, world::MapSettings::CHEK_LAYER);
    return c ? c->bit->name : std::string();
  };
  auto shoot = [&](int facing) {
    p->frame_scale = facing;
    p->weapon_shoot = 0;
    p->fireButtonDown = true;
    Play(1);
    p->fireButtonDown = false;
    Play(40);
  };
  ASSERT_EQ(tile(14), "house-roof");
  shoot(1);
  EXPECT_EQ(tile(14), "house-roof");
  shoot(1);
  EXPECT_NE(tile(14), "house-roof") << "40 < 60";
  for (int i = 0; i < 3; ++i) shoot(1);
  EXPECT_EQ(tile(18), "brick-greyb") << "90 is not above 100";
  shoot(1);
  EXPECT_NE(tile(18), "brick-greyb");
  for (int i = 0; i < 5; ++i) shoot(-1);
  EXPECT_EQ(tile(6), "brick-gate");
  EXPECT_EQ(world::Map::GetMapBit(6, -1, world::MapSettings::CHEK_LAYER)->damage, 0);
  EXPECT_EQ(LogicPlayer::Shoots, 11);
}

// The shipped soldier (speed 2, jump power 4) on a floor with a ladder and a high wall, moved by
// its virtual pad through whole frames of the level.
TEST_F(MapLevels, TheSoldierRunsJumpsClingsAndClimbs) {
  Start("", 0, std::string(BLAST_TEST_DIR) + "/game/fixtures/maps/moves");
  Mover::Install();
  LogicBullets::Install();
  ASSERT_TRUE(Logic::PLAYER);
  Play(30);
  const BodyPtr p = Logic::PLAYER;
  ASSERT_TRUE(p->land_solid);
  auto v = [&] { return cpBodyGetVelocity(p->fzx); };
  cpVect set = cpvzero;  // the player's velocity as its movement left it, before the step
  GameHooks::mover = [&](const BodyPtr& b) {
    Mover::Frame(b);
    if (b == p && b->fzx) set = cpBodyGetVelocity(b->fzx);
  };

  p->move_rigth = true;
  Play(20);
  EXPECT_NEAR(set.x, 120, 1e-6) << "full speed after 20 frames";
  EXPECT_NEAR(v().x, 120 - 0.4 * Fzx::g.y / 60, 0.5) << "less the step's ground friction";
  p->move_rigth = false;

  const double ground = p->y;
  p->jumpButtonDown = true;
  Play(1);
  p->jumpButtonDown = false;
  EXPECT_NEAR(v().y, -320 + Fzx::g.y / 60, 1e-6);
  double top = p->y;
  for (int i = 0; i < 60; ++i) {
    Play(1);
    top = std::min(top, p->y);
  }
  EXPECT_NEAR(ground - top, 52, 4) << "a jump of about three cells";
  EXPECT_TRUE(p->land_solid);

  // Up against the wall's left face in the air: it clings and holds.
  Fzx::SetPosition(p->fzx, 480 - p->width / 2 - 0.1, -100);
  Fzx::SetVelocity(p->fzx, 0, 0);
  p->move_rigth = true;
  Play(10);
  EXPECT_TRUE(p->land_hang);
  EXPECT_NEAR(p->y, -100, 1) << "neither falls nor slides";
  p->jumpButtonDown = true;
  Play(1);
  EXPECT_LT(v().x, 0) << "the wall jump pushes off";
  p->jumpButtonDown = p->move_rigth = false;
  Play(90);

  // The ladder at column 4.
  Fzx::SetPosition(p->fzx, 72, -10);
  Fzx::SetVelocity(p->fzx, 0, 0);
  Play(5);
  p->move_up = true;
  const double foot = p->y;
  Play(20);
  EXPECT_TRUE(p->land_ladder);
  EXPECT_NEAR(foot - p->y, 40, 3) << "2 px a frame";
}

}  // namespace
}  // namespace game
