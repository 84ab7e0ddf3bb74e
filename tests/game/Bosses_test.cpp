// The boss behaviours chosen by `iq`, run frame by frame against a real physics world.
#include <gtest/gtest.h>

#include <cmath>

#include "ActorFixture.h"
#include "game/Body.h"
#include "game/ai/BossDo.h"

namespace game::test {
namespace {

class BossesTest : public ActorTest {
 protected:
  // The position is the body's centre: a train at y 100 with height 40 reaches down to 120, into
  // the cell row 7 that starts at 112. Everything that shapes the physics body, the kinematic flag
  // included, is set before Fzx::CreateBody runs.
  BodyPtr Boss(int iq, double x, double y, double w, double h, double speed, bool kinematic = true) {
    BodyPtr b = Make(x, y, w, h, "rec");
    b->name = "boss";
    b->boss = true;
    b->team = TEAM_ENEMY;
    b->iq = iq;
    b->ai = true;
    b->speed = speed;
    b->live = b->dismove = true;
    // Holds half the height, not the whole.
    b->frame_hight = h / 2;
    b->fzx_kinematic = kinematic;
    // Each boss gets an object of its own, because tests write sp1 or killzone through this
    // pointer and must not change another boss's art data.
    b->static_additional = std::make_shared<StaticAdditional>();
    Fzx::CreateBody(b);
    return b;
  }
  // The boss's frame, then the world's step, as the body pass and the frame loop do.
  static void Frame(const BodyPtr& boss) {
    // Constructing the temporary is the whole call: the behaviour runs in the constructor. A test
    // that uses BossDo alone leaves the world unstepped, so positions stay exactly where it put
    // them.
    BossDo{*boss};
    Fzx::Frame();
    LogicBodys::FollowPhysics(boss);
  }
};

TEST_F(BossesTest, TrainTurnsAtTheEndOfItsRailsAtTheSameSpeed) {
  world::BitPtr rails = Tile("ground-rails", true);
  for (int x = 8; x <= 16; ++x) Put(x, 7, rails);  // x 128 to 271, just under the train
  BodyPtr train = Boss(1000, 200, 100, 30, 40, 20);
  // Start values that the first frame is sure to replace.
  double maxX = 0, minX = 1e9;
  std::vector<int> turns;
  for (int frame = 0; frame < 600; ++frame) {
    // Taken before the frame, so a flip of frame_scale during it counts as one turn.
    const int facing = train->frame_scale;
    Frame(train);
    maxX = std::max(maxX, train->x);
    minX = std::min(minX, train->x);
    if (train->frame_scale != facing) turns.push_back(frame);
    // Checked on the turning frames too: the train may not slow down or pause to reverse.
    EXPECT_NEAR(std::fabs(Vx(train)), 20, 1e-9) << "frame " << frame;
  }
  // Two turns mean both ends were reached; with fewer, maxX or minX would say nothing about the
  // rails. From 200 the train covers 47 pixels to one end and 94 to the other, about 7 seconds at
  // speed 20.
  ASSERT_GE(turns.size(), 2u);
  // The probe looks 25 pixels ahead of the centre: it leaves the rails past 247 and before 153.
  EXPECT_NEAR(maxX, 247, 1);
  EXPECT_NEAR(minX, 153, 1);

  // It fires only at a player ahead of it and level with it.
  BodyPtr player = Player(train->x + 100 * train->frame_scale, train->y);
  BossDo{*train};
  EXPECT_TRUE(train->fireButtonDown);
  player->x = train->x - 100 * train->frame_scale;
  BossDo{*train};
  EXPECT_FALSE(train->fireButtonDown);
  player->x = train->x + 100 * train->frame_scale;
  // Ahead again but 25 pixels higher, so height alone must hold the fire.
  player->y = train->y - 25;
  BossDo{*train};
  EXPECT_FALSE(train->fireButtonDown);
}

TEST_F(BossesTest, PatrollerStopsAtThePathsEndAndSpeedsUpAgain) {
  world::BitPtr path = Tile("bblogic-brail&rail");
  for (int x = 10; x <= 15; ++x) Put(x, 6, path);  // x 160 to 255, at the boss's centre height
  BodyPtr boss = Boss(2000, 200, 104, 30, 30, 50);
  int stoppedAt = -1, fullAt = -1;
  double stopX = 0;
  for (int frame = 0; frame < 200 && fullAt < 0; ++frame) {
    Frame(boss);
    EXPECT_TRUE(boss->fireButtonDown);
    // The first frame must already move the boss. Starting from rest would record a stop at x 200
    // and fail the check for 241.
    if (stoppedAt < 0 && Vx(boss) == 0) {
      stoppedAt = frame;
      stopX = boss->x;
    }
    // Full speed counts only after the stop, since the boss also travels at 50 before it. The
    // absolute value is needed because it returns leftwards, with a negative velocity.
    if (stoppedAt >= 0 && std::fabs(Vx(boss)) >= 50) fullAt = frame;
  }
  ASSERT_GE(stoppedAt, 0);
  // The path ends at 256 and half the width is 15, so the centre stops at 256 - 15 = 241.
  EXPECT_NEAR(stopX, 241, 1) << "its front edge reached the path's end";
  EXPECT_EQ(boss->frame_scale, -1);
  EXPECT_EQ(fullAt - stoppedAt, 50) << "one pixel a second more every frame";
  EXPECT_LT(Vx(boss), 0);
}

TEST_F(BossesTest, WallThrowsThePlayerBackAndHalvesItsHealth) {
  struct Case {
    int before, after;
  };
  // The results fit half the health less 50, cut toward zero: 300 gives 100, 101 gives 0.5 and so
  // 0, and 1 gives -49.5 and so -49. Health may therefore end below zero.
  for (const Case& c : {Case{300, 100}, Case{100, 0}, Case{101, 0}, Case{1, -49}}) {
    BodyPtr wall = Boss(3000, 300, 100, 40, 80, 0);
    wall->static_additional->sp1 = Point{-10, -5};
    BodyPtr player = Player(290, 100);
    player->speed = 4;
    player->health = c.before;
    Fzx::SetVelocity(player->fzx, 10, 5);
    // Emptied for each case, so the sound count below belongs to one call.
    played.clear();
    BossDo{*wall};
    EXPECT_EQ(player->health, c.after) << c.before;
    EXPECT_EQ(wall->frame_scale, -1);
    EXPECT_NEAR(player->x, 300 - 24 - 4, 1e-9);
    EXPECT_NEAR(player->y, 97, 1e-9);
    // The physics body has to move along with x, or the next FollowPhysics would pull the player
    // back to the wall.
    EXPECT_NEAR(cpBodyGetPosition(player->fzx).x, 272, 1e-9);
    EXPECT_NEAR(Vx(player), -30, 1e-9);
    EXPECT_NEAR(Vy(player), -45, 1e-9);
    // An assertion, because the next lines index the second last entry and would run off the front
    // of a shorter list.
    ASSERT_EQ(CountPlayed("vornshoot"), 2);
    // The point's offset of -10 is mirrored by frame_scale -1, so the beam ends at 300 + 10 = 310;
    // the height offset is not mirrored.
    EXPECT_NEAR(played[played.size() - 2].x, 310, 1e-9) << "the beam ends at the special point, mirrored";
    EXPECT_NEAR(played[played.size() - 2].y, 95, 1e-9);
    LogicBodys::DeleteBody(wall);
    LogicBodys::DeleteBody(player);
  }

  // Art without a special point: the beam ends at the wall's centre; the push and the damage stay.
  BodyPtr wall = Boss(3000, 300, 100, 40, 80, 0);
  BodyPtr player = Player(290, 100);
  played.clear();
  BossDo{*wall};
  EXPECT_EQ(player->health, 100);
  ASSERT_EQ(CountPlayed("vornshoot"), 2);
  EXPECT_NEAR(played[played.size() - 2].x, 300, 1e-9);
  EXPECT_NEAR(played[played.size() - 2].y, 100, 1e-9);

  // A player beyond the line's reach is left alone.
  player->x = 200;
  player->health = 300;
  BossDo{*wall};
  EXPECT_EQ(player->health, 300);
}

TEST_F(BossesTest, WallGunFiresItsFourBarrelsInTurnWhileThePlayerIsNear) {
  BodyPtr wall = Boss(3050, 300, 100, 40, 80, 180);
  wall->firePointX = 10;
  wall->firePointY = -5;
  BodyPtr player = Player(200, 100);  // farther than two widths
  // One hundred calls outlast the 61-frame gap between shots, so the gun is ready the moment the
  // player comes near.
  for (int frame = 0; frame < 100; ++frame) BossDo{*wall};
  EXPECT_TRUE(Logic::BULLETS.empty());
  // Now 50 pixels away, inside two widths, which are 80.
  player->x = 250;
  std::vector<int> frames;
  std::vector<double> xs;
  for (int frame = 0; frame < 400; ++frame) {
    // Only BossDo runs in this loop, so a longer list means a shot and the new bullet is still at
    // its muzzle.
    const size_t before = Logic::BULLETS.size();
    BossDo{*wall};
    if (Logic::BULLETS.size() == before) continue;
    frames.push_back(frame);
    const Bullet& b = *Logic::BULLETS.back();
    xs.push_back(b.x);
    EXPECT_EQ(b.weapon->name, "airstrike");
    EXPECT_NEAR(b.force.DeegreAngle(), 180, 1e-9);
    EXPECT_EQ(b.y, 95);
    EXPECT_EQ(b.lifeTime, 30);
  }
  // Facing left, the fire point offset of 10 gives 300 - 10 = 290. The next barrels lie 7 pixels
  // further left each, and the fifth shot starts over at 290.
  EXPECT_EQ(xs, (std::vector<double>{290, 283, 276, 269, 290, 283, 276}));
  ASSERT_EQ(frames.size(), 7u);
  EXPECT_EQ(frames[0], 0) << "the count ran down while the player was away";
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 61);
}

TEST_F(BossesTest, HelicopterHoversAboveItsStartAndItsRotorKills) {
  for (bool kinematic : {false, true}) {
    Logic::BODYS.clear();
    BodyPtr heli = Boss(4000, 200, 100, 40, 20, 60, kinematic);
    // Set beforehand, so that finding it false proves the boss let go of it.
    heli->fireButtonDown = true;
    std::vector<double> ys;
    for (int frame = 0; frame < 900; ++frame) {
      Frame(heli);
      // The first 500 frames are left out to let the climb settle; the remaining 400 must stay
      // within 20 pixels of y 88, which is 12 above the start.
      if (frame >= 500) ys.push_back(heli->y);
    }
    EXPECT_FALSE(heli->fireButtonDown) << "no player, nothing to fire at";
    const auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
    EXPECT_GT(*lo, 88 - 20) << (kinematic ? "kinematic" : "dynamic");
    EXPECT_LT(*hi, 88 + 20) << (kinematic ? "kinematic" : "dynamic");
    LogicBodys::DeleteBody(heli);
  }

  BodyPtr heli = Boss(4000, 200, 100, 40, 20, 60, false);
  // Relative to the centre, this covers x 180 to 220 and y 84 to 90. The crate spans y 82 to 90
  // and is caught, while the body at y 130 is clear of it.
  heli->static_additional->killzone = Rectangle{-20, -16, 40, 6};
  BodyPtr crate = Actor(205, 86, TEAM_NEUTRAL, 100, 8, 8);
  BodyPtr below = Actor(200, 130, TEAM_NEUTRAL, 100, 8, 8);
  BodyPtr player = Player(400, 100);
  heli->firePointY = 2;
  BossDo{*heli};
  EXPECT_EQ(crate->health, 0);
  EXPECT_EQ(below->health, 100);
  EXPECT_EQ(heli->health, 100) << "never hurt by its own rotor";
  EXPECT_EQ(heli->frame_scale, 1) << "it faces the player";
  EXPECT_TRUE(heli->fireButtonDown);
  EXPECT_NEAR(Vx(heli), 6, 1e-9) << "a tenth of its speed toward a far player";
}

TEST_F(BossesTest, ReplicatorCopiesWhatStandsOnIt) {
  BodyPtr empty = Boss(6000, 100, 100, 30, 40, 180);
  BossDo{*empty};
  EXPECT_EQ(empty->iq, 1) << "nothing on top: it stops for good";
  EXPECT_FALSE(empty->live);

  BodyPtr repli = Boss(6000, 300, 100, 30, 40, 180);
  BodyPtr walker = LogicBodys::CreateBody("grunt", 305, 70);
  std::vector<int> copies;
  // With speed 180 a copy is due every 180 calls, the first after a full wait, so 401 calls give
  // two.
  for (int frame = 0; frame <= 400; ++frame) {
    const size_t before = Logic::BODYS.size();
    BossDo{*repli};
    // Moved after the first call has noted the height of 70; a copy that read the walker's current
    // height would appear at 90.
    if (frame == 0) walker->y = 90;  // where it walks later does not matter
    if (Logic::BODYS.size() != before) {
      copies.push_back(frame);
      // New bodies go to the front of the list. The copy takes the replicator's x of 300, not the
      // walker's 305.
      const BodyPtr& copy = Logic::BODYS.front();
      EXPECT_EQ(copy->name, "grunt");
      EXPECT_EQ(copy->x, 300);
      EXPECT_EQ(copy->y, 70) << "at the walker's starting height";
      EXPECT_TRUE(copy->active) << "already alerted";
    }
  }
  EXPECT_EQ(copies, (std::vector<int>{180, 360}));
  EXPECT_FALSE(repli->live);
  EXPECT_EQ(CountPlayed("zeuspoint"), 2);
}

TEST_F(BossesTest, UnknownIqStandsStillAndIsNotedOnce) {
  BodyPtr boss = Boss(7777, 100, 100, 30, 40, 50);
  boss->fireButtonDown = false;
  // Three calls, so that a note written every frame would show up as a count of 3.
  for (int i = 0; i < 3; ++i) BossDo{*boss};
  EXPECT_NEAR(Vx(boss), 0, 1e-9);
  EXPECT_FALSE(boss->fireButtonDown);
  EXPECT_EQ(Count("[BOSS IQ DNE 7777 boss]"), 1);
  boss->fireButtonDown = true;  // something else holds it
  BossDo{*boss};
  EXPECT_TRUE(boss->fireButtonDown);
}

}  // namespace
}  // namespace game::test
