// The minigames' frames.
//
// - SDJfzx::Frame: a whole full-power throw (bounces off the backboard, the walls and the floor,
//   then rolling) against the same world stepped with bare cpSpaceStep calls: the same shapes,
//   the same substeps and elasticities that Chipmunk's own product rule turns into the same
//   mixed values (ball 1, floor 0.7, backboard 0.45), so both follow the same path. Target <= 1.5.
// - The lane shooter's frame at 1920 x 1080 with 99 zombies, 50 stains and a shot across the
//   whole width every frame (its laser segments playing out), as a share of a 60 Hz frame's
//   16.7 ms. Target <= 0.03.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Ratio.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/headless/HeadlessEngine.h"
#include "minigames/SDJfzx.h"
#include "minigames/TapzGame.h"
#include "shell/GMS.h"
#include "shell/Main.h"

namespace {

using minigames::SDJfzx;
constexpr int kThrowFrames = 240;
constexpr double kGs = 1080.0 / 304, kScreenX = 1920;

// The substeps Frame takes at this speed.
int Substeps(cpBody* ball) {
  const double travel = cpvlength(cpBodyGetVelocity(ball)) * SDJfzx::kStep;
  return std::clamp(static_cast<int>(std::ceil(travel / (SDJfzx::cz / 2))), 1, 16);
}

void BM_SdjFrame(benchmark::State& state) {
  SDJfzx world(false, kGs, kScreenX);
  for (auto _ : state) {
    world.PlaceBall(world.sx() - 60, 100);
    world.BallImpulse(M_PI * 1.05, 1);
    for (int i = 0; i < kThrowFrames; ++i) world.Frame();
    benchmark::DoNotOptimize(cpBodyGetPosition(world.Ball()));
  }
  state.SetItemsProcessed(state.iterations() * kThrowFrames);
}

void BM_SdjBareStep(benchmark::State& state) {
  const double sx = kScreenX / kGs, H = SDJfzx::H;
  cpSpace* space = cpSpaceNew();
  cpSpaceSetGravity(space, cpv(0, 980));
  cpSpaceSetSleepTimeThreshold(space, 0.5);
  cpSpaceSetIdleSpeedThreshold(space, 8);
  const double mass = M_PI * SDJfzx::cz * SDJfzx::cz;
  cpBody* ball = cpSpaceAddBody(space, cpBodyNew(mass, cpMomentForCircle(mass, 0, SDJfzx::cz, cpvzero)));
  std::vector<cpShape*> shapes;
  auto add = [&](cpShape* s, double e) {
    cpShapeSetElasticity(s, e);
    cpShapeSetFriction(s, 1);
    shapes.push_back(cpSpaceAddShape(space, s));
  };
  cpBody* fixed = cpSpaceGetStaticBody(space);
  auto box = [&](double l, double t, double w, double h, double e) {
    add(cpBoxShapeNew2(fixed, cpBBNew(l, t, l + w, t + h), 0), e);
  };
  add(cpCircleShapeNew(ball, SDJfzx::cz, cpvzero), 1);
  add(cpCircleShapeNew(fixed, 1, cpv(SDJfzx::backetX, SDJfzx::basketLevel)), 0.7);
  add(cpCircleShapeNew(fixed, 1, cpv(SDJfzx::backetX + SDJfzx::basketsize, SDJfzx::basketLevel)), 0.7);
  box(SDJfzx::walls, SDJfzx::basketLevel - 70, 10, 100, 0.45);
  box(-20, -2 * H, 20, 4 * H, 0.7);
  box(sx, -2 * H, 20, 4 * H, 0.7);
  box(0, H - 20, sx, 20, 0.7);
  box(0, -2 * H - 20, sx, 20, 0.7);
  for (auto _ : state) {
    cpBodySetPosition(ball, cpv(sx - 60, 100));
    cpBodySetVelocity(ball, cpvzero);
    cpBodySetMass(ball, 1);
    cpBodySetMoment(ball, cpMomentForCircle(1, 0, SDJfzx::cz, cpvzero));
    cpBodyActivate(ball);
    cpBodyApplyImpulseAtLocalPoint(ball, cpvmult(cpvforangle(M_PI * 1.05), sx * 3), cpvzero);
    cpBodySetAngularVelocity(ball, -20);
    for (int i = 0; i < kThrowFrames; ++i) {
      const int n = Substeps(ball);
      for (int k = 0; k < n; ++k) cpSpaceStep(space, SDJfzx::kStep / n);
    }
    benchmark::DoNotOptimize(cpBodyGetPosition(ball));
  }
  state.SetItemsProcessed(state.iterations() * kThrowFrames);
  for (cpShape* s : shapes) {
    cpSpaceRemoveShape(space, s);
    cpShapeFree(s);
  }
  cpSpaceRemoveBody(space, ball);
  cpBodyFree(ball);
  cpSpaceFree(space);
}

void BM_TapzFrame(benchmark::State& state) {
  engine::SetAppFolder(BLAST_DATA_DIR);
  engine::Install(engine::CreateHeadlessEngine("pc", {1920, 1080}));
  Main::STAGE = engine::Get().stage;
  Main::STAGE->SetStageSize(1920, 1080);
  GMS::screenX = 1920;
  GMS::screenY = 1080;
  auto stage = engine::Stage::Create(1920, 1080);
  Main::STAGE->AddGpuStage(stage);
  auto game = minigames::TapzGame::Create();
  stage->AddChild(game);
  for (int i = 0; i < 5 && !game->Built(); ++i) engine::Get().RunFrame();
  game->HARDNESS = 0;  // no spawns: the field stays as set
  const float S = game->SCALE;
  for (int i = 0; i < 99; ++i) {
    // outside the hero's lane, so the shots pass them by
    auto z = game->AddZombie(300 + 16.0f * i, game->MIN_X + 20 * S + (i % 5) * 4 * S);
    z->xs = 0;
  }
  game->PLAYER->y = game->PPOIN = game->MIN_X + game->RAND_X - S;
  for (int i = 0; i < 50; ++i)
    game->blood->AddChild(engine::Image::Create(game->Atlas()->GetTexture("deco-blood_00")));
  for (auto _ : state) {
    game->BULLETS_CURRENT = 10;
    game->SHOOTX = true;
    engine::Get().RunFrame();
  }
  benchmark::DoNotOptimize(game->Zombies());
  if (game->Zombies() != 99) state.SkipWithError("the field changed");
  game->RemoveFromParent(true);
  stage.reset();
  Main::STAGE.reset();
  engine::Uninstall();
}

BENCHMARK(BM_SdjFrame)->Repetitions(5)->ComputeStatistics("min", bench::Min)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdjBareStep)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::Min)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapzFrame)->Repetitions(5)->ComputeStatistics("min", bench::Min)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  int count = argc;
  benchmark::Initialize(&count, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.times;
  if (t.count("BM_SdjFrame") && t.count("BM_SdjBareStep") && t["BM_SdjBareStep"] > 0)
    std::printf("SDJfzx::Frame ratio %.2f (target <= 1.5)\n", t["BM_SdjFrame"] / t["BM_SdjBareStep"]);
  if (t.count("BM_TapzFrame"))  // microseconds against a frame of 16 667
    std::printf("TapzGame frame ratio %.4f (target <= 0.03)\n", t["BM_TapzFrame"] / 16667.0);
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}
