// A level as the game mode plays it, on the headless engine with the build's data tree.
//
// 1. Herocon 3, from RunGameMain to the end of the first GameFrame. The headless clock runs the
//    start's two timers (200 ms and 100 ms) in game time without waiting, so the wall time
//    measured is the load less those 300 ms. Target: under 150 ms.
// 2. The heaviest frame of the largest generated level (size 10): 200 bodies along the course,
//    every one of them alerted (stepped wherever it is), and 500 shots in flight over them. GameFrame
//    must take under 10 % of a 60 Hz frame (16.7 ms).
// 3. The peak resident memory of the process after both: under 150 MB.
//
// Run the release build: build/release/bench/bench_level. Each figure is printed as
// "NAME ratio X (target <= Y)".
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/Chance.h"
#include "engine/Engine.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "game/Bullet.h"
#include "game/fzx/Fzx.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "game/logic/LogicBullets.h"
#include "game/mode/AsGame.h"
#include "shell/GMS.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"

using namespace game;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kBodies = 200, kBullets = 500, kFrames = 240;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Runs engine frames until play has had its first frame; false when it never came.
bool RunToFirstFrame() {
  for (int i = 0; i < 2000; ++i) {
    const bool running = AsGame::Running();
    const int time = Logic::TIME;
    engine::Get().RunFrame();
    if (running && Logic::TIME > time) return true;
  }
  return false;
}

void Setup() {
  engine::Install(engine::CreateHeadlessEngine("pc", {1280, 720}));
  engine::SetTraceEcho(false);
  engine::SeedRun(1);
  ::GMS::screenX = 1280;
  ::GMS::screenY = 720;
  ::GMS::GAME_SCALE = 3;
  ::GMS::REAL_BIT_SIZE = 48;
  Main::STAGE = engine::Get().stage;
  PlayerData::frozen = true;  // nothing of the user's profile is touched
  SeasonInformer::ReadAllSeaonst();
}

}  // namespace

int main() {
  Setup();

  // 1. Load to first frame.
  ::GMS::GAME_MODE = "quick";
  SeasonInformer::currentSeason = SeasonInformer::GetSeason("herocon");
  if (!SeasonInformer::currentSeason) {
    std::fprintf(stderr, "bench_level: no season herocon in the data tree\n");
    return 1;
  }
  const auto t0 = Clock::now();
  AsGame::RunGameMain("herocon", 3);
  if (!RunToFirstFrame()) {
    std::fprintf(stderr, "bench_level: herocon 3 never reached its first frame\n");
    return 1;
  }
  const double loadMs = Ms(Clock::now() - t0);
  AsGame::StopGame();

  // 2. The largest generated level, crowded.
  ::GMS::GAME_MODE = "random";
  AsGame::generator = {std::string("dcity"), 10, 4, 7};
  AsGame::RunGameMain("", 0);
  if (!RunToFirstFrame() || !Logic::PLAYER) {
    std::fprintf(stderr, "bench_level: the generated level never started\n");
    return 1;
  }
  const BodyPtr player = Logic::PLAYER;
  const char* kinds[] = {"nudezombie", "shaun", "vanjaz", "goose"};
  // Spread along the course as a level places them, each dropped onto the ground below it.
  for (int i = 0; static_cast<int>(Logic::BODYS.size()) < kBodies; ++i)
    LogicBodys::CreateBody(kinds[i % 4], player->x + 48 + i * 24, player->y - 96);
  for (const BodyPtr& b : Logic::BODYS) b->live = true;
  // 500 shots in flight over the crowd, topped up before every timed frame.
  int shot = 0;
  auto topUp = [&] {
    while (static_cast<int>(Logic::BULLETS.size()) < kBullets) {
      const int i = shot++;
      LogicBullets::CustomShoot("pistol", i * 7 % 360, player->x - 300 + (i % 50) * 24,
                                player->y - 200 - (i / 50 % 10) * 16, 600, 0, true);
    }
  };
  topUp();
  // Let the bodies land, then time the frames.
  for (int i = 0; i < 60; ++i) AsGame::GameFrame();
  std::vector<double> times;
  for (int i = 0; i < kFrames; ++i) {
    for (const BodyPtr& b : Logic::BODYS) b->live = true;
    topUp();
    const auto s = Clock::now();
    AsGame::GameFrame();
    times.push_back(Ms(Clock::now() - s));
  }
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (double t : times) sum += t;
  const double mean = sum / static_cast<double>(times.size());
  const size_t bodies = Logic::BODYS.size();
  AsGame::StopGame();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux

  std::printf("herocon 3 load to first frame: %.1f ms (timers excluded)\n", loadMs);
  std::printf("GameFrame with %zu bodies and %d shots: mean %.3f ms, median %.3f ms, slowest %.3f ms\n",
              bodies, kBullets, mean, times[times.size() / 2], times.back());
  std::printf("peak resident memory: %.1f MB\n", peakMb);
  std::printf("level-load ratio %.3f (target <= 1.0)\n", loadMs / 150.0);
  std::printf("peak-memory ratio %.3f (target <= 1.0)\n", peakMb / 150.0);
  std::printf("GameFrame ratio %.4f (target <= 0.10)\n", mean / (1000.0 / 60));
  engine::Uninstall();
  return 0;
}
