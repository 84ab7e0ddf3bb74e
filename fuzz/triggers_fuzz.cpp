// Trigger scripts and tile function texts through the parser and every action. Sections of the
// input: four trigger scripts of a map, then a load, a hit and a death function of one tile type
// each. A small level with a player, bodies and a physics world is started with them, the load
// functions run, the hit and death functions act on every body and on destroyed cells, and 40
// frames of play and of the application's frame event pass; then the level stops.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/Strings.h"
#include "engine/headless/HeadlessEngine.h"
#include "game/fzx/Fzx.h"
#include "game/logic/GameHooks.h"
#include "game/logic/LevelScripts.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "game/logic/bitfunctions/BitFunctions.h"
#include "game/logic/xgers/TriggerAction.h"
#include "game/logic/xgers/XGersLogic.h"
#include "shell/Rnd.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapSettings.h"

namespace {

world::BitPtr Tile(const std::string& name, bool solid) {
  auto b = std::make_shared<world::Bit>();
  b->name = name;
  b->pack = name.substr(0, name.find('-'));
  b->w = b->h = 16;
  b->solid = solid;
  b->hardness = 1;
  return b;
}

game::BodyPtr MakeBody(double x, double y, int team) {
  auto b = std::make_shared<game::Body>();
  b->name = "thing";
  b->x = x;
  b->y = y;
  b->width = 10;
  b->height = 14;
  b->team = team;
  b->speed = 1;
  b->frame_scale = 1;
  b->additional = std::make_shared<game::AdditionalBodyData>();
  return b;
}

// An explosion's spark count follows its power; a shipped tile never asks for millions.
bool Reasonable(const std::string& hit) {
  const game::FnParts p = game::SplitFn(hit);
  return !(p[0] == "me" && p[1] == "blow" &&
           (engine::WrapToInt32(p[2]) > 10000 || engine::WrapToInt32(p[2]) < -10000));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  engine::Install(engine::CreateHeadlessEngine());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> s = fuzzsupport::SplitInput(data, size, 7);
  s.resize(7);
  if (!Reasonable(s[5])) return 0;
  auto state = std::make_shared<uint32_t>(11);
  shell::SetRndSource([state] {
    *state = *state * 1664525u + 1013904223u;
    return (*state >> 8) / 16777216.0;
  });

  using namespace game;
  world::Map::Reset();
  world::Bits::Reset();
  world::MapSettings::SetLayers();
  world::MapSettings::GRAVITY = 9.8;
  GameHooks::Reset();
  Logic::Reset();
  LogicBodys::Reset();
  LevelScripts::Reset();
  LevelScripts::Install();
  GameHooks::window = [] { return Rectangle{0, 0, 40, 30}; };

  auto ground = Tile("ground-rock", true), loader = Tile("bblogic-load", false),
       hitter = Tile("bblogic-hit", false), dying = Tile("box-dying", true);
  loader->fn_load = s[4];
  loader->toload = "goose";
  hitter->fn_hit = s[5];
  dying->fn_death = s[6];
  auto registry = std::make_unique<world::Bits::Registry>();
  for (const auto& b : {ground, loader, hitter, dying}) (*registry)[b->name] = b;
  world::Bits::BITS = std::move(registry);

  for (int x = 0; x < 20; ++x) world::Map::SetMapBit(x, 10, 3, ground);
  world::Map::SetMapBit(3, 9, 3, loader);
  world::Map::SetMapBit(8, 9, 3, hitter);
  for (int x = 12; x < 15; ++x) world::Map::SetMapBit(x, 9, 3, dying);
  world::Map::POINT_MIN = {0, 9};
  world::Map::POINT_MAX = {19, 10};
  std::vector<world::Trigger> triggers;
  for (int i = 0; i < 4; ++i)
    if (!s[i].empty()) triggers.emplace_back(i * 4, 5, 4, 5, s[i]);
  world::Map::TRIGGERS = std::move(triggers);

  Logic::SetLogic();
  BodyPtr player = MakeBody(40, 150, 0);
  LogicBodys::AddBack(player);
  Logic::PLAYER = player;
  for (int i = 0; i < 4; ++i) LogicBodys::AddBack(MakeBody(60 + i * 40, 150, i % 2 ? 100 : 50));
  LevelScripts::FlushMap();
  world::Map::fzx_destroy = Fzx::RemoveMb;
  Fzx::Init();

  for (int frame = 0; frame < 40; ++frame) {
    const std::vector<BodyPtr> bodys = Logic::BODYS;
    if (world::MapBitPtr cell = world::Map::GetMapBit(8, 9, 3))
      for (const BodyPtr& b : bodys) OnHit::BodyHitBit(b, cell);
    if (frame == 5)
      if (world::MapBitPtr cell = world::Map::GetMapBit(12 + frame % 3, 9, 3)) Logic::DestroyMapBit(cell);
    Logic::Frame();
    engine::Get().loop.RunFrame();
    if (!Logic::PLAYER) Logic::PLAYER = player;  // triggers need a player
  }
  for (const XgerPtr& x : XGersLogic::list)
    if (!x->listed) std::abort();  // the list holds only listed triggers

  Logic::StopLevel();
  LevelScripts::Stop();
  if (FireWall::Running() != 0 || ScreenFxWhite::Running() != 0) std::abort();
  LevelScripts::Reset();
  Logic::Reset();
  LogicBodys::Reset();
  world::Map::Reset();
  world::Bits::Reset();
  shell::SetRndSource(nullptr);
  return 0;
}
