/*
 * Drops, pushes and climbs bodies through a stepped physics world and checks what the collision
 * callbacks do to health, map cells and the ladder flag. Tiles are put on the map before
 * Fzx::Init, and bodies are created after it. A body's fzx_callback and the current Logic::PLAYER
 * are set before Fzx::CreateBody, which gives the body its collision category. The callbacks then
 * act while Fzx::Frame or Steps advances the world. Tests that loop over cases share one world and
 * remove their bodies after each case.
 */
#include "game/fzx/Callbacks.h"

#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/logic/LogicMap.h"

namespace game {
namespace {

using test::LevelTest;

class CallbacksTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // Row 10 of 16-pixel cells starts at 160.
    Floor(-4, 8, 10);  // the floor's top is at y 160
  }
  // A hero standing on the floor at x, settled.
  BodyPtr Standing(double x) {
    BodyPtr b = Make(x, 153);
    Fzx::CreateBody(b);
    Steps(20, {b});
    // Guards the callers: a hero still in the air could slip away from a blow that should crush
    // it.
    EXPECT_TRUE(b->land_solid);
    return b;
  }
};

TEST_F(CallbacksTest, AHeavyBodyCrushesWhatItFallsOnUnderItsMiddle) {
  struct Case {
    const char* what;
    double dx, y, vy;
    bool hang, fly, dead;
  };
  // The block is 16 wide and the hero's middle is at 40. With dx 7 the block spans 39 to 55 and
  // covers that middle; with dx 9 it spans 41 to 57 and misses it. The last three rows keep dx 0
  // and change the speed, the hang or the flight instead.
  const Case cases[] = {
      {"falling on the middle", 0, 100, 200, false, false, true},
      {"falling on the edge of its middle", 7, 100, 200, false, false, true},
      {"falling off its middle", 9, 100, 200, false, false, false},
      {"set down on top", 0, 137.9, 0, false, false, false},
      {"on a hero hanging on a wall", 0, 100, 200, true, false, false},
      {"flying", 0, 100, 200, false, true, false},
  };
  Fzx::Init();
  for (const Case& c : cases) {
    BodyPtr hero = Standing(40);
    hero->land_hang = c.hang;
    BodyPtr block = Make(40 + c.dx, c.y, 16, 16, "rec");
    block->mass = 5;
    block->fzx_callback = "heavy";
    if (c.fly) block->fzx_gmode = "fly";
    Fzx::CreateBody(block);
    // Possible only now, as the physics body does not exist before CreateBody.
    Fzx::SetVelocity(block->fzx, 0, c.vy);
    for (int i = 0; i < 40; ++i) {
      LogicMap::GetBodyMapBits(*hero);
      // Forced again after the map lookup, so that the coming step sees the case's value whatever
      // the lookup found.
      hero->land_hang = c.hang;
      // This loop calls Fzx::Frame directly, so the hero's x is brought up to date by hand.
      hero->x = cpBodyGetPosition(hero->fzx).x;
      Fzx::Frame();
    }
    EXPECT_EQ(hero->health == 0, c.dead) << c.what;
    Fzx::RemoveBody(*hero);
    Fzx::RemoveBody(*block);
  }
}

TEST_F(CallbacksTest, AnElevatorCrushesGoingDownNotGoingUp) {
  Fzx::Init();
  // Positive y points down, so 40 lowers the lift onto the hero and -40 raises it away.
  for (double vy : {40.0, -40.0}) {
    BodyPtr hero = Standing(40);
    BodyPtr lift = Make(40, 141, 32, 8, "sqrkin");
    lift->fzx_callback = "heavy";
    Fzx::CreateBody(lift);
    for (int i = 0; i < 20; ++i) {
      // Renewed before each step, so the lift keeps its speed against the hero.
      Fzx::SetVelocity(lift->fzx, 0, vy);
      Steps(1, {hero});
    }
    EXPECT_EQ(hero->health == 0, vy > 0) << vy;
    Fzx::RemoveBody(*hero);
    Fzx::RemoveBody(*lift);
  }
}

TEST_F(CallbacksTest, MinesAndHitters) {
  struct Case {
    const char* mover;
    const char* target;
    bool ready;
    bool moverDies, targetDies;
  };
  // The third and fourth rows differ only in the ready flag, so that flag alone decides whether
  // the hitter kills.
  const Case cases[] = {
      {"", "mine", true, false, true},          // a corpse sets a mine off
      {"hitter", "mine", false, false, false},  // a hitter does not
      {"hitter", "", true, false, true},        // and kills what it strikes while ready
      {"hitter", "", false, false, false},
      {"mine", "mine", true, true, true},  // two mines set each other off
  };
  Fzx::Init();
  for (const Case& c : cases) {
    BodyPtr target = Standing(40);
    target->fzx_callback = c.target;
    Fzx::CreateBody(target);  // anew, with its category
    BodyPtr mover = Make(20, 153);
    mover->fzx_callback = c.mover;
    mover->additional->hitterready = c.ready;
    Fzx::CreateBody(mover);
    for (int i = 0; i < 30; ++i) {
      // Only the sideways speed is forced, to carry the mover across the 20 pixels to its target;
      // the vertical speed is passed through so that gravity and the floor still act.
      Fzx::SetVelocity(mover->fzx, 120, cpBodyGetVelocity(mover->fzx).y);
      Steps(1);
    }
    EXPECT_EQ(mover->health == 0, c.moverDies) << c.mover << " -> " << c.target;
    EXPECT_EQ(target->health == 0, c.targetDies) << c.mover << " -> " << c.target;
    Fzx::RemoveBody(*target);
    Fzx::RemoveBody(*mover);
  }
}

TEST_F(CallbacksTest, AHitTileActsOnceAStepPerBodyEvenOnACapsule) {
  Put(2, 9, hit);
  std::vector<std::string> calls;
  Callbacks::BodyHitBit = [&](const BodyPtr& b, const world::MapBitPtr& cell) {
    calls.push_back(b->name + " " + cell->Name());
  };
  Fzx::Init();
  BodyPtr hero = Standing(40);  // a capsule of two circles, both in the tile
  // The settling steps inside Standing already touched the tile, so those calls are dropped before
  // counting.
  calls.clear();
  Steps(30, {hero});
  // Thirty steps give 30 calls; one for each circle would give 60.
  EXPECT_EQ(calls.size(), 30u);
  EXPECT_EQ(calls.front(), "thing b2_9");
}

TEST_F(CallbacksTest, AHitFunctionMayDestroyItsCellAndDropBlocks) {
  // The hit function destroys its own cell (and its physics body) from inside the dispatch,
  // and a falling block it lets go of is made at once; later events of the cell do nothing.
  world::BitPtr crate = Tile("box-crate", true);
  crate->fallingblock = true;
  world::test::Publish({ground, ladder, hit, crate});
  world::MapBitPtr trap = Put(2, 9, hit);
  Put(1, 9, crate);
  // The map reaches the physics through these two hooks: one removes a cell's physics body, the
  // other turns a released cell into a falling block.
  world::Map::fzx_destroy = Fzx::RemoveMb;
  world::Map::fallblock = [](const world::MapBitPtr& c) { LogicBodys::MakeFallingBlock(c); };
  int hits = 0;
  Callbacks::BodyHitBit = [&](const BodyPtr&, const world::MapBitPtr& cell) {
    ++hits;
    world::Map::SwitchMapBit(cell, nullptr);
  };
  Fzx::Init();
  // The second body is made after the first has settled in the trap's cell. It stands in the same
  // place, yet the count must stay at 1.
  BodyPtr a = Standing(38), b = Make(42, 153);
  Fzx::CreateBody(b);
  Steps(10, {a, b});
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(trap->fBody, nullptr);
  EXPECT_EQ(world::Map::GetMapBit(2, 9, 3), nullptr);
}

TEST_F(CallbacksTest, ClimbingFromOneLadderCellIntoTheNextKeepsTheFlag) {
  for (int y = 4; y <= 9; ++y) Put(0, y, ladder);
  Fzx::Init();
  BodyPtr player = Make(8, 150, 6, 10);
  player->fzx_gmode = "fly";
  // Set before CreateBody, which is when the body receives the PLAYER category checked below.
  Logic::PLAYER = player;
  Fzx::CreateBody(player);
  EXPECT_TRUE(Fzx::Link(player->fzx)->categories & Callbacks::PLAYER);
  int frames = 0;
  // The frame limit ends the loop if the player gets stuck.
  while (cpBodyGetPosition(player->fzx).y > 40 && frames++ < 600) {
    Fzx::SetVelocity(player->fzx, 0, -90);
    Fzx::Frame();
    const double y = cpBodyGetPosition(player->fzx).y;
    // The ladder covers y 64 to 160 and the player reaches 5 pixels either way from its centre.
    const bool inside = y + 5 > 64 && y - 5 < 160;
    // Between 70 and 150 the player crosses several cell borders. Leaving the lower cell must not
    // clear the flag while the upper one still holds the player. Close to the ladder's ends the
    // flag is not required to be set.
    if (y < 150 && y > 70) EXPECT_TRUE(player->land_ladder) << y;
    if (!inside) EXPECT_FALSE(player->land_ladder) << y;
  }
  EXPECT_FALSE(player->land_ladder);
  // Another body never gets the flag.
  BodyPtr other = Make(8, 100, 6, 10);
  other->fzx_gmode = "fly";
  Fzx::CreateBody(other);
  Steps(3);
  EXPECT_FALSE(other->land_ladder);
}

}  // namespace
}  // namespace game
