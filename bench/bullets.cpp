// The bullet pass with 2,000 bullets in flight (plain guns, falling, homing and curving shots)
// over the largest generated level, against the frame's 16.7 ms budget; and the hit test's query
// of what lies under a bullet against a bare cell-store lookup of the same points, in the same run.
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/Files.h"
#include "engine/Trace.h"
#include "game/Weapon.h"
#include "game/fzx/Fzx.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBullets.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapBitsReader.h"
#include "world/MapReader.h"
#include "world/MapSettings.h"
#include "world/MapXML.h"
#include "world/Mapper.h"
#include "world/OXL_Bits.h"

using namespace game;

namespace {

constexpr int kBullets = 2000;
constexpr int kFrames = 300;
constexpr int kBodies = 150;
constexpr double kBudgetMs = 1000.0 / 60;

// The four names are the ones in kKinds, which Refill hands to Shoot, so a weapon renamed here
// must be renamed there as well.
const char* kWeapons = R"(<weapons>
  <weapon name="gun" type="gun"><speed value="6"/><power value="1"/><life_time value="100000"/><quiet/></weapon>
  <weapon name="lob" type="gun"><speed value="4"/><power value="1"/><falling/><life_time value="100000"/><quiet/></weapon>
  <weapon name="seek" type="gun"><speed value="3"/><power value="1"/><settarget/><life_time value="100000"/><quiet/></weapon>
  <weapon name="curl" type="gun"><speed value="4"/><power value="1"/><angle_curve value="0.05"/><life_time value="100000"/><quiet/></weapon>
</weapons>)";
const char* kKinds[] = {"gun", "lob", "seek", "curl"};

// One generator with a fixed seed feeds the bodies, the start points and the shots, so runs of the
// same build draw the same numbers. An extra draw anywhere shifts all the later ones.
std::mt19937 g_rnd(11);
double U() {
  return std::uniform_real_distribution<double>(0, 1)(g_rnd);
}

// The level's right and bottom edges in pixels. BuildLevel sets them and FreePoint draws within
// them, so the level must be built before the first Refill.
double g_w = 0, g_h = 0;

void BuildLevel() {
  engine::SetAppFolder(BLAST_DATA_DIR);
  world::XmlDocuments tiles = world::ReadTileFiles(engine::AppFolder() + "Data/Bits/");
  world::Bits::GetAllBits(tiles);
  world::Mapper m("snow", 10, 4, world::MapperRandom(1));
  world::XmlDocument map = world::MapXML::GetMapXML(m.wbodys);
  m.Clean();
  world::MapSettings::ReadMapSettings(*map);
  world::MapSettings::SetLayers();
  world::MapBitsReader::GetAllMapBits(*map);
  world::MapReader::ReadMapData(*map);
  world::MapSettings::GRAVITY = 9.8;
  pugi::xml_document doc;
  doc.load_string(kWeapons);
  Weapon::SetWeapon({&doc});
  Logic::SetLogic();
  Fzx::Init();
  // POINT_MAX names the last cell, not one past it, hence the + 1: a last column of 99 gives an
  // edge at 1600.
  g_w = (world::Map::POINT_MAX.x + 1) * 16;
  g_h = (world::Map::POINT_MAX.y + 1) * 16;
  Logic::live_rec = {world::Map::POINT_MIN.x * 16, world::Map::POINT_MIN.y * 16 - 400, g_w + 16, g_h + 800};
  for (int i = 0; i < kBodies; ++i) {
    auto b = std::make_shared<Body>();
    b->name = "target";
    b->team = TEAM_ENEMY;
    b->x = U() * g_w;
    // Spreads the bodies from the top row down to g_h. With a top row of 2, g_h at 1600 and a draw
    // of 0.5, y is 32 + 0.5 * 1568 = 816.
    b->y = world::Map::POINT_MIN.y * 16 + U() * (g_h - world::Map::POINT_MIN.y * 16);
    b->width = 10;
    b->height = 14;
    b->frame_scale = 1;
    Logic::BODYS.push_back(b);
    Fzx::CreateBody(b);
  }
}

// A point in the air of the level: above the terrain's top row or in a free cell.
void FreePoint(double& x, double& y) {
  // The limit keeps a crowded level from holding the loop. After 50 occupied cells the last point
  // drawn stands, so x and y are set either way.
  for (int tries = 0; tries < 50; ++tries) {
    x = world::Map::POINT_MIN.x * 16 + U() * (g_w - world::Map::POINT_MIN.x * 16);
    y = world::Map::POINT_MIN.y * 16 + U() * (g_h - world::Map::POINT_MIN.y * 16);
    if (!world::Map::GetChekMapBit(x, y)) return;
  }
}

void Refill() {
  // Ends only because Shoot adds to BULLETS.
  while (Logic::BULLETS.size() < kBullets) {
    double x, y;
    FreePoint(x, y);
    // The current count picks the weapon: from empty, 0 to 3 give gun, lob, seek and curl, and 4
    // starts again. A refill from 1998 adds a seek and a curl.
    LogicBullets::Shoot(kKinds[Logic::BULLETS.size() % 4], x, y, U() < 0.5 ? 1 : -1, U() * 360, TEAM_PLAYER,
                        nullptr, false, 0, true, false);
  }
}

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main() {
  engine::SetTraceEcho(false);
  BuildLevel();
  // Quiet hooks: the bench measures the pass, not the effects.
  GameHooks::showFx = [](const std::string&, double, double) {};
  GameHooks::drawBullet = GameHooks::placeBullet = GameHooks::deleteBullet = [](Bullet&) {};
  GameHooks::bitHitFx = GameHooks::bitHitSound = [](const world::MapBitPtr&) {};
  GameHooks::bitDeathFx = [](const world::MapBitPtr&) {};
  GameHooks::callRedraw = [](int, int) {};
  GameHooks::bodyHitSound = [](const BodyPtr&) {};
  // Keeps the targets alive throughout: at one point a hit, 2,000 hits in each of 300 frames would
  // take 600,000 of about 1.07 billion.
  for (const BodyPtr& b : Logic::BODYS) b->health = 1 << 30;

  Refill();
  double passMs = 0;
  size_t hits = 0;
  for (int f = 0; f < kFrames; ++f) {
    // Refill has just restored kBullets, so the difference after the pass is the net number it
    // removed: 1990 left adds 10 to hits.
    const size_t before = Logic::BULLETS.size();
    auto t0 = std::chrono::steady_clock::now();
    LogicBullets::BulletsFrame();
    passMs += Ms(std::chrono::steady_clock::now() - t0);
    hits += before - Logic::BULLETS.size();
    // Stands outside the timed span, so each pass starts with a full list and the cost of shooting
    // is not counted.
    Refill();
  }
  const double perFrame = passMs / kFrames;

  // The query of the hit test against a bare cell lookup, over the same points.
  std::vector<std::pair<double, double>> points;
  // Copied once after the last refill, so both loops below read identical coordinates from plain
  // memory.
  for (const auto& b : Logic::BULLETS) points.emplace_back(b->x, b->y);
  double best_query = 1e9, best_bare = 1e9;
  size_t found = 0, cells = 0;
  for (int round = 0; round < 20; ++round) {
    // Restarted each round, so the printed counts describe one pass over the points, not the sum
    // of 20.
    found = cells = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (const auto& [x, y] : points) {
      // Fresh empty pointers for each point keep one result from reaching the next; making and
      // releasing them is part of the query's time.
      world::MapBitPtr cell;
      BodyPtr body;
      found += LogicBullets::FirstUnder(x, y, cell, body);
    }
    auto t1 = std::chrono::steady_clock::now();
    for (const auto& [x, y] : points) cells += world::Map::GetChekMapBit(x, y) != nullptr;
    auto t2 = std::chrono::steady_clock::now();
    // Each side keeps its own fastest round, and the two may come from different rounds.
    best_query = std::min(best_query, Ms(t1 - t0));
    best_bare = std::min(best_bare, Ms(t2 - t1));
  }
  std::printf("%zu cells, %d bullets in flight, %d frames, %zu bullets ended on a hit\n",
              world::Map::CellCount(), kBullets, kFrames, hits);
  std::printf("BulletsFrame %.3f ms a frame, %.1f %% of the %.1f ms frame\n", perFrame,
              perFrame / kBudgetMs * 100, kBudgetMs);
  // Milliseconds for all points become nanoseconds for one: 0.2 ms over 2,000 points is 100 ns.
  std::printf("hit query %.1f ns a point (%zu found), bare GetChekMapBit %.1f ns a point (%zu cells)\n",
              best_query / points.size() * 1e6, found, best_bare / points.size() * 1e6, cells);
  // Uses the mean over all frames, not the fastest; the target of 0.10 allows about 1.67 ms a
  // frame.
  std::printf("BulletsFrame budget ratio %.3f (target <= 0.10)\n", perFrame / kBudgetMs);
  std::printf("hit query ratio %.2f (target <= 10)\n", best_query / best_bare);
  Fzx::Clean();
  return 0;
}
