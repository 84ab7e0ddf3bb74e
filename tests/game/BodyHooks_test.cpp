// The four hook tables of a body and the jobs behind them, in a level with a real physics world.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ActorFixture.h"
#include "game/hooks/BulletShield.h"
#include "game/logic/ProtoBody.h"

namespace game::test {
namespace {

using BodyHooksTest = ActorTest;

// Whether a bullet may be turned depends on its place in the shared bullet list: from position 0,
// the first hook takes every third and the second every other one. The list is cleared for each
// case, since leftover bullets would shift the positions.
TEST_F(BodyHooksTest, ShieldTurnsOnlyTheEligibleListPositions) {
  struct Case {
    const char* hook;
    std::vector<size_t> turned;
  };
  const Case cases[] = {{"bulletshield", {0, 3}}, {"bulletshield2", {0, 2}}};
  for (const Case& c : cases) {
    Logic::BULLETS.clear();
    played.clear();
    BodyPtr hero = Actor(100, 100, TEAM_PLAYER);
    hero->fn_onframe = c.hook;
    // Four enemy bullets in range, each coming in from the right at 10 a frame.
    for (int i = 0; i < 4; ++i) LogicBullets::CustomShoot("pistol", 180, 120, 100 + i, 30, TEAM_ENEMY);
    OnBodyFunctions::onFrame(hero);
    for (size_t i = 0; i < 4; ++i) {
      const Bullet& b = *Logic::BULLETS[i];
      const bool expected = std::find(c.turned.begin(), c.turned.end(), i) != c.turned.end();
      EXPECT_EQ(b.team == TEAM_PLAYER, expected) << c.hook << " position " << i;
      EXPECT_EQ(b.falling, expected) << c.hook << " position " << i;
      EXPECT_NEAR(b.force.power, 10, 1e-9) << "the speed stays";
      // The new course runs from the body through the bullet. The bullet at position 3 is 20 to
      // the right and 3 below, so it leaves at atan2(3, 20), about 0.149 radians.
      if (expected) EXPECT_NEAR(b.force.angle, std::atan2(b.y - 100, 20), 1e-9) << "away from the body";
    }
    EXPECT_EQ(CountPlayed("shieldreflect"), static_cast<int>(c.turned.size()));
    // The next case makes its own hero in the same place, and this one must not remain beside it.
    LogicBodys::DeleteBody(hero);
  }

  // Its own team's bullets and bullets beyond the radius fly on; a physical bullet turns in the world.
  Logic::BULLETS.clear();
  BodyPtr hero = Actor(100, 100, TEAM_PLAYER);
  BulletPtr own = LogicBullets::CustomShoot("pistol", 180, 120, 100, 30, TEAM_PLAYER);
  // 40 pixels below the hero, so outside the radius of 32 used here, while the ball at 25 pixels
  // is inside.
  BulletPtr far = LogicBullets::CustomShoot("pistol", 180, 100, 140, 30, TEAM_ENEMY);
  BulletPtr ball = LogicBullets::CustomShoot("ball", 180, 125, 100, 30, TEAM_ENEMY);
  // A ball bullet has its physics body after this frame, and the shield needs that body to turn it
  // in the world.
  LogicBullets::BulletsFrame();
  ASSERT_TRUE(ball->fzx);
  // Creating the temporary does the whole job. The 1 makes every list position eligible, which
  // matters because the ball is third in the list.
  BulletShield{*hero, 32, 1};
  EXPECT_EQ(own->team, TEAM_PLAYER);
  EXPECT_EQ(far->team, TEAM_ENEMY);
  EXPECT_EQ(ball->team, TEAM_PLAYER);
  EXPECT_GT(cpBodyGetVelocity(ball->fzx).x, 0) << "the physics body goes the new way too";
}

// At 60 frames a second, three seconds are 180 frames, so 400 frames hold the pings at 0, 180 and
// 360. Four enemies stand in line, and the limit of three leaves the last without a ping.
TEST_F(BodyHooksTest, SpyPingsTheFirstThreeEnemiesEveryThreeSeconds) {
  BodyPtr hero = Actor(100, 100, TEAM_PLAYER);
  hero->fn_onframe = "spy";
  for (int i = 0; i < 4; ++i) Actor(300 + 100 * i, 100);
  Actor(100, 300, TEAM_NEUTRAL);
  std::vector<int> pingFrames;
  for (int frame = 0; frame < 400; ++frame) {
    const int before = CountPlayed("waypoint");
    OnBodyFunctions::onFrame(hero);
    const int now = CountPlayed("waypoint");
    if (now != before) {
      pingFrames.push_back(frame);
      EXPECT_EQ(now - before, 3);
    }
  }
  EXPECT_EQ(pingFrames, (std::vector<int>{0, 180, 360}));
  EXPECT_NEAR(played[0].x, 116, 1e-9) << "16 pixels toward the enemy";
  EXPECT_NEAR(played[0].y, 100, 1e-9);
}

// Up and fire are both held in frames 5 to 9, which must give no shot. The first comes at 10, when
// fire is let go, and the next 60 frames later. The loop ends at frame 128, before a third could
// come at 130.
TEST_F(BodyHooksTest, ExtraShotNeedsUpWithoutFireAndWaitsSixtyFrames) {
  BodyPtr turret = Actor(100, 100);
  turret->fn_onframe = "extrashoot";
  turret->frame_scale = -1;
  std::vector<int> shots;
  for (int frame = 0; frame < 129; ++frame) {
    turret->move_up = frame >= 5;
    turret->fireButtonDown = frame >= 5 && frame < 10;
    const size_t before = Logic::BULLETS.size();
    OnBodyFunctions::onFrame(turret);
    if (Logic::BULLETS.size() != before) shots.push_back(frame);
  }
  EXPECT_EQ(shots, (std::vector<int>{10, 70})) << "up held from 5, fire let go at 10";
  const Bullet& b = *Logic::BULLETS.front();
  EXPECT_EQ(b.weapon->name, "turrelsmart");
  EXPECT_NEAR(b.force.DeegreAngle(), -135, 1e-9) << "up and ahead of a body facing left";
  EXPECT_EQ(b.lifeTime, 10);
  EXPECT_EQ(b.team, TEAM_ENEMY);
}

// The blow word is removed from the hit hook when it runs, so a second hit adds no explosion,
// while the death hook has its own field and still works. The fire word stays in place: two hits
// add 60 burning frames each, 120 in all.
TEST_F(BodyHooksTest, HitAndDeathHooks) {
  BodyPtr barrel = Actor(100, 100, TEAM_NEUTRAL);
  barrel->fn_onhit = "blow";
  barrel->fn_ondeath = "blow";
  OnBodyFunctions::onHit(barrel, nullptr);
  OnBodyFunctions::onHit(barrel, nullptr);
  EXPECT_EQ(explosions, 1) << "the hit hook acts once";
  EXPECT_TRUE(barrel->fn_onhit.empty());
  OnBodyFunctions::onDeath(barrel);
  EXPECT_EQ(explosions, 2) << "and the death hook still explodes";

  BodyPtr tank = Actor(300, 100, TEAM_NEUTRAL);
  tank->fn_onhit = "fire";
  OnBodyFunctions::onHit(tank, nullptr);
  OnBodyFunctions::onHit(tank, nullptr);
  EXPECT_EQ(tank->body_in_fire, 120);
}

// A note is kept for each combination of hook, word and body name. The third pass repeats the
// first body, so it must add nothing, while the body with another name gets its own line. Install
// forgets the notes.
TEST_F(BodyHooksTest, UnknownWordsDoNothingAndAreNotedOncePerBodyName) {
  BodyPtr a = Actor(100, 100), b = Actor(200, 100);
  b->name = "other";
  for (const BodyPtr& body : {a, b, a}) {
    body->fn_onframe = "dance";
    body->fn_onhit = "sing";
    OnBodyFunctions::onFrame(body);
    OnBodyFunctions::onHit(body, nullptr);
  }
  EXPECT_EQ(a->health, 100);
  EXPECT_TRUE(Logic::BULLETS.empty());
  const std::vector<std::string> lines = engine::TakeTraceLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[BODY HOOK DNE fn_onframe dance thing]"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[BODY HOOK DNE fn_onframe dance other]"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[BODY HOOK DNE fn_onhit sing thing]"), 1);
  OnBodyFunctions::Install();  // the next level notes them again
  OnBodyFunctions::onFrame(a);
  EXPECT_EQ(Count("[BODY HOOK DNE fn_onframe dance thing]"), 1);
}

TEST_F(BodyHooksTest, BurningBarrelCountsItsFuseThenThrustsUp) {
  ScriptedRandom rnd({0.5});
  world::BitPtr roof = Tile("softroof", true);
  roof->hardness = 10;
  // These frames run through BodyFrame, so the hook is emptied and then installed anew to bring
  // the real hook tables behind it.
  GameHooks::bodyHook = nullptr;
  OnBodyFunctions::Install();
  struct Case {
    const char* hook;
    bool breaksRoof;
  };
  for (const Case& c : {Case{"forceup", false}, Case{"forceuppower", true}}) {
    Logic::BODYS.clear();
    // Row 4 covers y 64 to 80, and the barrel's top is at 88 - 7 = 81. The cell is put back for
    // each case, so neither depends on what the other broke.
    const world::MapBitPtr cell = Put(6, 4, roof);  // the cell just above the barrel's top
    BodyPtr barrel = Actor(100, 88, TEAM_NEUTRAL, 100, 10, 14);
    barrel->fn_onfire = c.hook;
    barrel->body_in_fire = 30;  // goes out before the fuse has burnt down
    for (int i = 0; i < 30; ++i) LogicBodys::BodyFrame(barrel);
    EXPECT_EQ(barrel->health, 100) << c.hook << ": the fuse frames cost nothing";
    EXPECT_EQ(barrel->fn_timer, 30) << "the count stays where the fire went out";
    EXPECT_TRUE(barrel->live);
    barrel->body_in_fire = 100;
    // The fuse runs down by one each burning frame and goes on from where it stopped: 30 left,
    // less 29 frames, is 1. The frame after these is the first to thrust.
    for (int i = 0; i < 29; ++i) LogicBodys::BodyFrame(barrel);
    EXPECT_EQ(barrel->health, 100);
    EXPECT_EQ(barrel->fn_timer, 1);
    const double vy = Vy(barrel);
    LogicBodys::BodyFrame(barrel);
    EXPECT_EQ(barrel->health, 99) << "thrusting costs the burn";
    EXPECT_NEAR(Vy(barrel) - vy, -30, 1e-6) << "a knock-back of 1 straight up";
    // Each frame burns one off the fire, and the thrusting frame adds one back: 100 - 30 + 1 = 71.
    EXPECT_EQ(barrel->body_in_fire, 100 - 29 - 1 + 1) << "it keeps burning";
    const bool broken = world::Map::GetMapBit(6, 4, world::MapSettings::CHEK_LAYER) != cell;
    EXPECT_EQ(broken, c.breaksRoof) << c.hook;
  }
}

// Each frame leaves nine tenths of the health with the fraction cut off: 81 gives 72.9, kept as
// 72, and 72 gives 64.8, kept as 64. The cut is also what ends it, since 1 becomes 0, and that
// happens on frame 28. The loop's limit of 100 keeps a body that never dies from hanging the test.
TEST_F(BodyHooksTest, BeamDeathTakesATenthEveryFrameAndFloatsUp) {
  ScriptedRandom rnd({0.9});
  BodyPtr victim = Actor(100, 100);
  victim->fn_onframe = "vorndeath";
  std::vector<int> health;
  int frames = 0;
  while (victim->health > 0 && frames < 100) {
    OnBodyFunctions::onFrame(victim);
    health.push_back(victim->health);
    ++frames;
  }
  EXPECT_EQ(std::vector<int>(health.begin(), health.begin() + 4), (std::vector<int>{90, 81, 72, 64}));
  EXPECT_EQ(frames, 28);
  EXPECT_NEAR(Vy(victim), -980.0 / 30, 1e-9);
  EXPECT_NEAR(cpBodyGetMass(victim->fzx), 100, 1e-9);
  EXPECT_TRUE(victim->fzx_ar);
}

// One coin lies straight above and one straight to the left, so each shows the pull along one
// axis: 0.4 pixels a frame downward and 0.3 sideways.
TEST_F(BodyHooksTest, CoinMagnetPullsEveryPickUp) {
  BodyPtr hero = Actor(100, 100, TEAM_PLAYER);
  hero->fn_onframe = "coiner";
  LogicCoins::COINS.push_back(std::make_shared<Coin>(100, 50));
  LogicCoins::COINS.push_back(std::make_shared<Coin>(0, 100));
  OnBodyFunctions::onFrame(hero);
  EXPECT_NEAR(LogicCoins::COINS[0]->y, 50.4, 1e-9);
  EXPECT_NEAR(LogicCoins::COINS[0]->x, 100, 1e-9);
  EXPECT_NEAR(LogicCoins::COINS[1]->x, 0.3, 1e-9);
}

}  // namespace
}  // namespace game::test
