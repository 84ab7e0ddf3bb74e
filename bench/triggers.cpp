// One frame's trigger pass and post-step tile hit dispatch of a busy level (1,000 triggers with
// timers and "active" targets, 300 bodies standing in "body_health_-2" cells) against the 16.7 ms
// frame budget, in one run.
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Trace.h"
#include "game/fzx/Callbacks.h"
#include "game/fzx/Fzx.h"
#include "game/logic/GameHooks.h"
#include "game/logic/LevelScripts.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "game/logic/xgers/XGersLogic.h"
#include "world/Map.h"
#include "world/MapSettings.h"

using namespace game;

namespace {

constexpr int kFrames = 600;
constexpr int kTriggers = 1000;
constexpr int kBodies = 300;
constexpr double kBudgetMs = 1000.0 / 60;

world::BitPtr Tile(const std::string& name, bool solid) {
  auto b = std::make_shared<world::Bit>();
  b->name = name;
  b->w = b->h = 16;
  b->solid = solid;
  return b;
}

// Both effect hooks only add to this count, so requested effects show up in the report without
// being drawn.
int g_effects = 0;

// Runs once a round, so it first resets the map and the triggers; otherwise the cells and triggers
// of earlier rounds could pile up.
void BuildLevel() {
  world::Map::Reset();
  XGersLogic::Reset();
  world::MapSettings::SetLayers();
  world::MapSettings::GRAVITY = 9.8;
  LevelScripts::Install();
  GameHooks::showFx = [](const std::string&, double, double) { ++g_effects; };
  GameHooks::bitHitFxOnBody = [](const BodyPtr&, const world::MapBitPtr&) { ++g_effects; };
  auto ground = Tile("ground-rock", true), hurt = Tile("bblogic-hurt", false);
  hurt->fn_hit = "body_health_-2";
  for (int x = 0; x < kBodies; ++x) {
    world::Map::SetMapBit(x, 30, 3, ground);
    world::Map::SetMapBit(x, 29, 3, hurt);
  }
  Fzx::Init();
  for (int i = 0; i < kBodies; ++i) {
    auto b = std::make_shared<Body>();
    b->name = "b";
    // Puts each body at the middle of its own hurting cell: body 2 gets x = 40 and y = 472, inside
    // cell (2, 29), which spans 32 to 48 and 464 to 480.
    b->x = i * 16 + 8;
    b->y = 29 * 16 + 8;
    b->width = 10;
    b->height = 14;
    // 1,073,741,824 points, so that hits of 2 cannot use up the health during a run and thin out
    // the load.
    b->health = 1 << 30;
    b->frame_scale = 1;
    Fzx::CreateBody(b);
    LogicBodys::AddBack(b);
    if (i == 0) Logic::PLAYER = b;
  }
  Logic::live_rec = {0, 0, 640, 480};
  for (int i = 0; i < kTriggers; ++i) {
    // Half near the screen, half far off; timers from every frame to every 121st.
    const int x = i % 2 ? (i % 40) : 200 + i;
    // The script's lines are separated by "\r". The remainder gives timers 0 to 120, so triggers
    // 0, 121 and 242 share timer 0 and the rest are spread out.
    const std::string script = "target active\rcount 0\rtimer " + std::to_string(i % 121) +
                               "\r#fxpartical SPARK_spark\r#zerogravity";
    XGersLogic::AddTrigger(world::Trigger(x, i % 30, 2, 2, script));
  }
  for (int i = 0; i < 30; ++i) Fzx::Frame();  // the bodies settle into their cells
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

int main() {
  engine::SetTraceEcho(false);
  double best = 1e9;
  uint64_t events = 0;
  for (int round = 0; round < 5; ++round) {
    BuildLevel();
    g_effects = 0;
    // Taken after BuildLevel, so the hits of the 30 settling frames are left out; g_effects is
    // zeroed here for the same reason.
    const uint64_t before = Callbacks::dispatched;
    std::chrono::steady_clock::duration spent{};
    for (int i = 0; i < kFrames; ++i) {
      // The space is stepped directly and before the clock starts, so the physics cost stays out
      // of the measured time.
      cpSpaceStep(Fzx::World(), Fzx::kStep);
      const auto t0 = std::chrono::steady_clock::now();
      Callbacks::Dispatch();
      XGersLogic::Frame();
      spent += std::chrono::steady_clock::now() - t0;
    }
    events = Callbacks::dispatched - before;
    // Keeps the fastest of the five rounds, the one least disturbed by other work on the machine.
    // The event and effect counts come from the last round instead.
    best = std::min(best, Seconds(spent));
    // Drops the bodies, the player reference and the triggers before the next BuildLevel makes new
    // ones.
    Fzx::Clean();
    Logic::PLAYER = nullptr;
    Logic::BODYS.clear();
    XGersLogic::Reset();
  }
  // Seconds a run become milliseconds a frame: a best of 0.3 s gives 0.3 / 600 * 1000 = 0.5 ms, a
  // ratio of 0.03, just at the target.
  const double perFrameMs = best / kFrames * 1000;
  std::printf("%d triggers, %d bodies on hurting cells: %llu hit events and %d effects a run of %d frames\n",
              kTriggers, kBodies, static_cast<unsigned long long>(events), g_effects, kFrames);
  std::printf("trigger pass + hit dispatch %.4f ms a frame of a %.1f ms budget\n", perFrameMs, kBudgetMs);
  std::printf("triggers ratio %.4f (target <= 0.03)\n", perFrameMs / kBudgetMs);
  return 0;
}
