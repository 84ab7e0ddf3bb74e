// The physics step of a busy level through Fzx::Frame (our velocity and position functions, the
// contact pairing and the dispatch of the listeners after the step) against a bare engine step
// of the same shapes in a space of the engine's own, in the same run.
#include "game/fzx/Fzx.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "engine/Trace.h"
#include "game/Bullet.h"
#include "game/fzx/Callbacks.h"
#include "game/logic/Logic.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapSettings.h"

using namespace game;

namespace {

constexpr int kFrames = 300;
constexpr int kBodies = 200;
constexpr int kBullets = 100;

world::BitPtr Tile(const std::string& name, bool solid) {
  auto b = std::make_shared<world::Bit>();
  b->name = name;
  b->w = b->h = 16;
  b->solid = solid;
  return b;
}

// These keep the bodies and bullets alive after BuildLevel returns, until main clears them at the
// end of the round. A bullet sits behind its own pointer, so the address given to CreateBullet
// stays put while the vector grows.
std::vector<BodyPtr> g_bodies;
std::vector<std::unique_ptr<Bullet>> g_bullets;

// The generator is seeded with 7 on every call, so each round starts from the same positions and
// velocities. All draws come from one sequence: an extra u(rnd) call for one body shifts every
// value drawn after it.
void BuildLevel() {
  world::Map::Reset();
  world::MapSettings::SetLayers();
  world::MapSettings::GRAVITY = 9.8;
  auto ground = Tile("ground-rock", true), hurt = Tile("bblogic-hurt", false),
       ladder = Tile("ladders-iron", false);
  hurt->fn_hit = "body_health_-1";
  ladder->ladder = true;
  // With 16-pixel cells the level is 400 * 16 = 6400 wide and the floor's top lies at 30 * 16 =
  // 480. Bodies start at x 40 to 6340 and y 300 to 450, so between the walls and above the floor.
  for (int x = 0; x < 400; ++x) {
    world::Map::SetMapBit(x, 30, 3, ground);
    world::Map::SetMapBit(x, 31, 3, ground);
    if (x % 10 == 0) world::Map::SetMapBit(x, 29, 3, hurt);
    if (x % 25 == 0)
      for (int y = 22; y < 29; ++y) world::Map::SetMapBit(x, y, 3, ladder);
  }
  // The walls go in last: 0 divides by both 10 and 25, so the loop above also gave column 0 a hurt
  // tile and a ladder, and those cells are set to ground here.
  for (int y = 0; y < 30; ++y) {
    world::Map::SetMapBit(0, y, 3, ground);
    world::Map::SetMapBit(399, y, 3, ground);
  }
  Fzx::Init();
  std::mt19937 rnd(7);
  std::uniform_real_distribution<double> u(0, 1);
  g_bodies.clear();
  for (int i = 0; i < kBodies; ++i) {
    auto b = std::make_shared<Body>();
    b->name = "b";
    b->x = 40 + u(rnd) * 6300;
    b->y = 300 + u(rnd) * 150;
    b->width = 10;
    b->height = 14;
    b->fzx_shape = i % 7 == 0 ? "rec" : "regular";
    // The first match wins: body 0 divides by both 20 and 31 and becomes heavy, which leaves ten
    // heavy bodies and six mines (31, 62, 93, 124, 155, 186).
    b->fzx_callback = i % 20 == 0 ? "heavy" : i % 31 == 0 ? "mine" : "";
    b->frame_scale = 1;
    if (i == 0) Logic::PLAYER = b;
    Fzx::CreateBody(b);
    Fzx::SetVelocity(b->fzx, (u(rnd) - 0.5) * 200, 0);
    g_bodies.push_back(b);
  }
  g_bullets.clear();
  for (int i = 0; i < kBullets; ++i) {
    auto bullet = std::make_unique<Bullet>();
    bullet->x = 40 + u(rnd) * 6300;
    bullet->y = 200 + u(rnd) * 200;
    bullet->force = Force(u(rnd) * 360, 4);
    Fzx::CreateBullet(*bullet);
    g_bullets.push_back(std::move(bullet));
  }
}

// The same bodies and shapes in a space of the engine's own, with its default functions.
cpSpace* BareCopy() {
  cpSpace* space = cpSpaceNew();
  cpSpaceSetGravity(space, Fzx::g);
  cpSpaceSetSleepTimeThreshold(space, 0.5);
  cpSpaceSetCollisionBias(space, cpSpaceGetCollisionBias(Fzx::World()));
  cpSpaceSetCollisionSlop(space, cpSpaceGetCollisionSlop(Fzx::World()));
  cpSpaceEachBody(
      Fzx::World(),
      [](cpBody* src, void* data) {
        auto* space = static_cast<cpSpace*>(data);
        const FzxLink* link = Fzx::Link(src);
        cpBody* b = cpBodyGetType(src) == CP_BODY_TYPE_STATIC      ? cpBodyNewStatic()
                    : cpBodyGetType(src) == CP_BODY_TYPE_KINEMATIC ? cpBodyNewKinematic()
                                                                   : cpBodyNew(0, 0);
        // The position is set before the shapes are added, because Chipmunk does not reindex
        // static shapes when their body is moved later.
        cpBodySetPosition(b, cpBodyGetPosition(src));
        cpSpaceAddBody(space, b);
        for (const ShapeDef& s : link->defs) {
          cpShape* shape = s.kind == ShapeDef::Kind::Circle
                               ? cpCircleShapeNew(b, s.radius, s.centre)
                               : cpPolyShapeNew(b, static_cast<int>(s.points.size()), s.points.data(),
                                                cpTransformIdentity, 0);
          cpShapeSetFriction(shape, s.friction);
          cpShapeSetElasticity(shape, s.elasticity);
          if (cpBodyGetType(b) == CP_BODY_TYPE_DYNAMIC)
            cpShapeSetDensity(shape, s.density > 0 ? s.density : 0.001);
          cpShapeSetSensor(shape, s.sensor);
          cpSpaceAddShape(space, shape);
        }
        if (cpBodyGetType(b) == CP_BODY_TYPE_DYNAMIC) {
          // This has to follow the shapes: a dynamic body starts with no mass, and adding a shape
          // with density recomputes both mass and moment, which would overwrite the infinite
          // moment that stops rotation.
          if (!link->rotates) cpBodySetMoment(b, INFINITY);
          cpBodySetVelocity(b, cpBodyGetVelocity(src));
        }
      },
      space);
  return space;
}

// Chipmunk locks the space while it iterates, so shapes and bodies are gathered first and removed
// afterwards. Shapes go before the bodies they point to, and cpSpaceFree releases neither.
void FreeSpace(cpSpace* space) {
  std::vector<cpShape*> shapes;
  std::vector<cpBody*> bodies;
  cpSpaceEachShape(
      space, [](cpShape* s, void* d) { static_cast<std::vector<cpShape*>*>(d)->push_back(s); }, &shapes);
  cpSpaceEachBody(
      space, [](cpBody* b, void* d) { static_cast<std::vector<cpBody*>*>(d)->push_back(b); }, &bodies);
  for (cpShape* s : shapes) {
    cpSpaceRemoveShape(space, s);
    cpShapeFree(s);
  }
  for (cpBody* b : bodies) {
    cpSpaceRemoveBody(space, b);
    cpBodyFree(b);
  }
  cpSpaceFree(space);
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

int main() {
  engine::SetTraceEcho(false);
  double best_ours = 1e9, best_bare = 1e9;
  uint64_t events = 0;
  for (int round = 0; round < 12; ++round) {
    BuildLevel();
    // The copy is taken before the first Fzx::Frame, so both spaces step from the same starting
    // state.
    cpSpace* bare = BareCopy();
    // The counter is not reset between rounds, hence the difference; the figure printed is the
    // last round's.
    const uint64_t before = Callbacks::dispatched;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) Fzx::Frame();
    auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) cpSpaceStep(bare, Fzx::kStep);
    auto t2 = std::chrono::steady_clock::now();
    events = Callbacks::dispatched - before;
    // Each minimum is kept separately, so the two may come from different rounds.
    best_ours = std::min(best_ours, Seconds(t1 - t0));
    best_bare = std::min(best_bare, Seconds(t2 - t1));
    FreeSpace(bare);
    Fzx::Clean();
    Logic::PLAYER = nullptr;
    g_bodies.clear();
    g_bullets.clear();
  }
  std::printf("%d frames, %d bodies, %d bullets, %llu events dispatched a run\n", kFrames, kBodies, kBullets,
              static_cast<unsigned long long>(events));
  // Seconds for the whole run become milliseconds a frame: 0.6 s over 300 frames prints as 2.000.
  std::printf("Fzx::Frame %.3f ms a frame, bare cpSpaceStep %.3f ms a frame\n", best_ours / kFrames * 1000,
              best_bare / kFrames * 1000);
  std::printf("Fzx::Frame ratio %.2f (target <= 1.3)\n", best_ours / best_bare);
  return 0;
}
