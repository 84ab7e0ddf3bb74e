// One frame's behaviours of a busy level: 300 awake enemies (walkers chasing the player and
// walkers wandering, turrets, rotors, fly mines and rail saws travelling on marker tracks), each
// asking the cell store what lies around it, against the 16.7 ms frame budget, in one run. The
// movement step and the physics step run between the timed passes, untimed, so the bodies walk,
// fall, turn at walls and travel as in play.
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Trace.h"
#include "game/Weapon.h"
#include "game/ai/AiLogic.h"
#include "game/fzx/Fzx.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "game/logic/Mover.h"
#include "shell/Rnd.h"
#include "world/Map.h"
#include "world/MapSettings.h"

using namespace game;

namespace {

constexpr int kFrames = 600;
constexpr int kColumns = 600;
constexpr int kPerKind = 50;  // six kinds: 300 bodies
constexpr double kBudgetMs = 1000.0 / 60;

world::BitPtr Tile(const std::string& name, bool solid, bool logic = false) {
  auto b = std::make_shared<world::Bit>();
  b->name = name;
  b->w = b->h = 16;
  b->solid = solid;
  b->logic = logic;
  return b;
}

BodyPtr Add(const std::string& model, int team, double x, double y) {
  auto b = std::make_shared<Body>();
  b->name = model + std::to_string(Logic::BODYS.size());
  b->model = model;
  b->team = team;
  b->x = x;
  b->y = y;
  b->width = 10;
  b->height = 14;
  b->iq = 1 + static_cast<int>(Logic::BODYS.size() % 99);
  b->ai = true;
  b->speed = 2;
  b->jump_power = 4;
  b->weapon_shoot = INT_MAX;  // no shots: the bullets are not what is measured
  b->additional = std::make_shared<AdditionalBodyData>();
  LogicBodys::AddBack(b);
  return b;
}

std::vector<BodyPtr> g_mines;

void BuildLevel() {
  using world::Map;
  Map::Reset();
  Logic::BODYS.clear();
  g_mines.clear();
  world::MapSettings::SetLayers();
  world::MapSettings::GRAVITY = 9.8;
  const int z = world::MapSettings::CHEK_LAYER;
  auto ground = Tile("ground-rock", true), ladder = Tile("ladders-iron", false);
  ladder->ladder = true;
  auto right = Tile("bblogic-elvright", false, true), left = Tile("bblogic-elvleft", false, true);
  for (int x = 0; x < kColumns; ++x) Map::SetMapBit(x, 30, z, ground);
  for (int x = 0; x < kColumns; x += 24) {
    Map::SetMapBit(x, 29, z, ground);  // a wall to turn at or jump
    Map::SetMapBit(x + 12, 29, z, ladder);
    Map::SetMapBit(x + 12, 28, z, ladder);
  }
  for (int i = 0; i < kPerKind; ++i) {  // the rail saws' tracks
    Map::SetMapBit(i * 12 + 2, 20, z, right);
    Map::SetMapBit(i * 12 + 9, 20, z, left);
  }
  Map::POINT_MIN = {0, 20};
  Map::POINT_MAX = {kColumns - 1, 30};

  auto weapon = std::make_shared<Weapon>();
  weapon->name = "pistol";
  weapon->fire_range = 70;
  Weapon::List["pistol"] = weapon;

  Fzx::Init();
  auto player = std::make_shared<Body>();
  player->name = "hero";
  player->team = TEAM_PLAYER;
  player->x = kColumns * 8;
  player->y = 29 * 16 + 9;
  player->width = 10;
  player->height = 14;
  player->additional = std::make_shared<AdditionalBodyData>();
  Logic::PLAYER = player;
  LogicBodys::AddBack(player);

  const double floorY = 29 * 16 + 9;
  for (int i = 0; i < kPerKind; ++i) {
    const double x = 40 + i * 12 * 16 / 2.0 + 5;
    BodyPtr chaser = Add("human", TEAM_ENEMY, x, floorY);
    chaser->weapon = weapon;
    chaser->active = chaser->live = true;
    BodyPtr wanderer = Add("human", TEAM_ENEMY, x + 40, floorY);
    wanderer->weapon = weapon;
    wanderer->frame_scale = wanderer->x < player->x ? -1 : 1;  // its back to the player
    Add("turrel", TEAM_ENEMY, x + 60, floorY);
    BodyPtr rotor = Add("rotor", TEAM_ENEMY, x + 80, 25 * 16);
    rotor->fzx_shape = "cir";
    rotor->fzx_ar = true;
    rotor->speed = 0.01;
    g_mines.push_back(Add("flymine", TEAM_ENEMY, x + 20, 26 * 16));
    g_mines.back()->width = g_mines.back()->height = 8;
    BodyPtr saw = Add("hitter", TEAM_ENEMY, (i * 12 + 2) * 16 + 8, 19 * 16 + 8);
    saw->iq = 2000;
    saw->fzx_shape = "cirkin";
    saw->fzx_ar = true;
    saw->dismove = true;
    saw->speed = 20;
    saw->width = saw->height = 16;
  }
  for (const BodyPtr& b : Logic::BODYS) Fzx::CreateBody(b);
  Logic::live_rec = {0, 0, kColumns * 16.0, 32 * 16.0};
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

int main() {
  engine::SetTraceEcho(false);
  GameHooks::Reset();
  AiLogic::Install();
  double best = 1e9;
  int moving = 0;
  for (int round = 0; round < 5; ++round) {
    BuildLevel();
    std::chrono::steady_clock::duration spent{};
    for (int i = 0; i < kFrames; ++i) {
      ++Logic::TIME;
      const auto t0 = std::chrono::steady_clock::now();
      for (const BodyPtr& b : Logic::BODYS)
        if (b->ai && b->iq > 0) AiLogic::AiFrame(b);
      spent += std::chrono::steady_clock::now() - t0;
      for (const BodyPtr& b : Logic::BODYS) Mover::Frame(b);
      for (const BodyPtr& m : g_mines) m->health = 30;  // they burst on the player; keep them
      Fzx::Frame();
    }
    moving = 0;
    for (const BodyPtr& b : Logic::BODYS) moving += b->move_left || b->move_rigth || b->target_point;
    best = std::min(best, Seconds(spent));
    Fzx::Clean();
    Logic::PLAYER = nullptr;
    Logic::BODYS.clear();
  }
  const double perFrameMs = best / kFrames * 1000;
  std::printf("%d thinking bodies (%d walking or travelling at the end) over %d frames\n", 6 * kPerKind,
              moving, kFrames);
  std::printf("behaviour pass %.4f ms a frame of a %.1f ms budget\n", perFrameMs, kBudgetMs);
  std::printf("Behaviours ratio %.4f (target <= 0.05)\n", perFrameMs / kBudgetMs);
  return 0;
}
