#pragma once
// A small level built in the test: tiles made in code, cells placed straight into the store,
// a body catalogue from a few body elements, the headless engine for the game clock, and every
// game module started clean. The physics world is real.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/Engine.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "game/Weapon.h"
#include "game/ai/AiLogic.h"
#include "game/ai/bosses/BossNotes.h"
#include "game/bodys/BodyMaker.h"
#include "game/fzx/Callbacks.h"
#include "game/fzx/Fzx.h"
#include "game/logic/GameHooks.h"
#include "game/logic/LevelScripts.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "game/logic/LogicCoins.h"
#include "game/logic/LogicPopUp.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"
#include "world/WorldTestSupport.h"

namespace game::test {

inline const char* kLevelBodys = R"(<bodys>
  <body name="solder" model="human"><hero/><width value="10"/><height value="14"/><health value="100"/><price value="100"/><ragebody value="fury"/></body>
  <body name="medic" model="human"><hero/><width value="10"/><height value="14"/><health value="80"/></body>
  <body name="scout" model="human"><hero/><width value="10"/><height value="14"/><health value="60"/><canfly/></body>
  <body name="fury" model="human"><width value="12"/><height value="16"/><health value="300"/></body>
  <body name="goose" model="chiken"><width value="8"/><height value="8"/><health value="10"/><team value="50"/></body>
  <body name="grunt" model="human"><width value="10"/><height value="14"/><health value="50"/><team value="100"/><iq value="5"/></body>
  <body name="boss" model="boss"><boss/><width value="30"/><height value="40"/><health value="500"/><team value="100"/><iq value="5"/></body>
  <body name="hoverbike" model="hoverbike"><machine/><width value="24"/><height value="12"/><health value="200"/><team value="80"/></body>
</bodys>)";

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Install(engine::CreateHeadlessEngine());
    ResetAll();
    world::MapSettings::SetLayers();
    world::MapSettings::GRAVITY = 9.8;
    engine::EnableTraceCapture(true);
    engine::SetTraceEcho(false);
    ground = Tile("ground-rock", true);
    ladder = Tile("ladders-iron");
    ladder->ladder = true;
    hit = Tile("bblogic-hurt");
    hit->fn_hit = "body_health_-10";
    world::test::Publish({ground, ladder, hit});
    docs.Add(kLevelBodys);
    BodyMaker::SetBodysXML(docs.List(), {});
    PlayerData::GAME_quickheroes = std::make_shared<HeroList>(HeroList{"solder", "medic", "scout"});
    PlayerData::GAME_currentBody = "solder";
    GameHooks::window = [this] { return window; };
  }
  void TearDown() override {
    ResetAll();
    engine::EnableTraceCapture(false);
    engine::SetTraceEcho(true);
    engine::Uninstall();
  }
  static void ResetAll() {
    // Coins and the notes of unknown bosses outlive a level in the game; a test starts without
    // those an earlier test left.
    LogicCoins::Clear();
    ResetBossNotes();
    LevelScripts::Reset();
    AiLogic::Reset();
    Logic::Reset();
    Fzx::Reset();
    LogicBodys::Reset();
    GameHooks::Reset();
    world::test::ResetWorld();
    BodyMaker::Reset();
    Weapon::Reset();
    PlayerData::Reset();
    SeasonInformer::Reset();
    shell::SetRndSource(nullptr);
  }

  static world::BitPtr Tile(const std::string& name, bool solid = false) {
    world::BitPtr b = world::test::MakeBit(name);
    b->solid = solid;
    return b;
  }
  // Places a tile on the collision layer and widens the layer's bounds as a map read would.
  static world::MapBitPtr Put(int x, int y, const world::BitPtr& bit) {
    using world::Map;
    Map::POINT_MIN = {std::min(Map::POINT_MIN.x, double(x)), std::min(Map::POINT_MIN.y, double(y))};
    Map::POINT_MAX = {std::max(Map::POINT_MAX.x, double(x)), std::max(Map::POINT_MAX.y, double(y))};
    return Map::SetMapBit(x, y, world::MapSettings::CHEK_LAYER, bit);
  }
  void Floor(int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) Put(x, y, ground);
  }
  // A body made in code, in the list, with its physics body.
  static BodyPtr Make(double x, double y, double w = 10, double h = 14,
                      const std::string& shape = "regular") {
    auto b = std::make_shared<Body>();
    b->name = "thing";
    b->x = x;
    b->y = y;
    b->width = w;
    b->height = h;
    b->fzx_shape = shape;
    b->frame_scale = 1;
    b->additional = std::make_shared<AdditionalBodyData>();
    LogicBodys::AddBack(b);
    return b;
  }
  // Steps the world and the dispatch n times, refreshing the contacts of the given bodies
  // first, as the body pass does.
  static void Steps(int n, const std::vector<BodyPtr>& bodies = {}) {
    for (int i = 0; i < n; ++i) {
      for (const BodyPtr& b : bodies) LogicBodys::FollowPhysics(b);
      Fzx::Frame();
    }
  }
  static void RunClock(double ms) {
    for (double t = 0; t < ms; t += engine::Loop::kFrameMs) engine::Get().loop.RunFrame();
  }
  static int Count(const std::string& prefix) {
    int n = 0;
    for (const std::string& l : engine::TakeTraceLines()) n += l.rfind(prefix, 0) == 0;
    return n;
  }

  Rectangle window{0, 0, 40, 30};
  world::BitPtr ground, ladder, hit;
  Docs docs;
};

}  // namespace game::test
