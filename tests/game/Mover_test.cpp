/*
 * Checks how `Mover::Frame` turns a body's buttons into velocity, position, facing and shots,
 * using real physics bodies above a flat floor. A test places a body with `Walker`, sets its
 * buttons and then either calls `Mover::Frame` alone, to read the velocity before physics touches
 * it, or uses `Tick`, which adds the clock and the physics step. Speeds are in pixels per second
 * and y grows downward, so a jump is negative. The last test runs the same parts through
 * `Logic::Frame` instead, with movement installed as a hook.
 */
#include "game/logic/Mover.h"

#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/logic/LogicBullets.h"
#include "game/logic/LogicPlayer.h"

namespace game {
namespace {

using test::LevelTest;

// The reload values are the ones the firing tests count with, and the single round of "bonusgun"
// makes it run out at its first shot.
const char* kWeapons = R"(<weapons>
  <weapon name="pistol" type="gun"><speed value="5"/><power value="10"/><reload value="10"/><quiet/></weapon>
  <weapon name="bonusgun" type="gun"><speed value="5"/><reload value="3"/><ammo value="1"/><quiet/></weapon>
  <weapon name="firegunlite" type="gun"><speed value="2"/><power value="1"/><quiet/></weapon>
</weapons>)";

class MoverTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    weapons.Add(kWeapons);
    Weapon::SetWeapon(weapons.List());
    Floor(0, 40, 10);  // the floor's top at y 160
    Logic::SetLogic();
    LogicBullets::Install();
  }
  // A walker of speed 2 and jump power 4, standing (settled) on the floor at x.
  BodyPtr Walker(double x, double y = 153, bool settle = true) {
    // The default height puts the feet of a body 14 high exactly on the floor: 153 + 7 = 160.
    BodyPtr b = Make(x, y);
    b->model = "human";
    b->iq = 1;
    b->speed = 2;
    b->jump_power = 4;
    // Only the first walker of a test builds the physics; later ones join it. Cells put on the map
    // after that need `Fzx::PlaceMb`.
    if (!Fzx::Exists()) Fzx::Init();
    Fzx::CreateBody(b);
    // The steps let the contact with the floor set `land_solid`. Bodies meant to be in the air
    // skip this, or they would fall.
    if (settle) Steps(20, {b});
    return b;
  }
  static void Tick(const BodyPtr& b) {
    // `Logic::Frame` does not run here, so the clock that reloading is measured against has to be
    // advanced by hand.
    ++Logic::TIME;
    Mover::Frame(b);
    Fzx::Frame();
  }
  static cpVect V(const BodyPtr& b) { return cpBodyGetVelocity(b->fzx); }
  static void SetV(const BodyPtr& b, double vx, double vy) { Fzx::SetVelocity(b->fzx, vx, vy); }
  test::Docs weapons;
};

TEST_F(MoverTest, TheRunRampsToFullSpeedAndCoastsDown) {
  BodyPtr b = Walker(100);
  ASSERT_TRUE(b->land_solid);
  b->move_rigth = true;
  // The run gains 6 a frame up to 60 times the speed, 2 x 60 = 120, reached at frame 20 and then
  // held.
  const std::map<int, double> expected = {{1, 6}, {10, 60}, {20, 120}, {21, 120}};
  for (int frame = 1; frame <= 21; ++frame) {
    ++Logic::TIME;
    Mover::Frame(b);
    // Read before the physics step, whose ground friction would lower the value.
    if (expected.count(frame))
      EXPECT_NEAR(V(b).x, expected.at(frame), 1e-9) << "after " << frame << " frames";
    EXPECT_EQ(b->frame, "run");
    Fzx::Frame();
  }
  EXPECT_EQ(b->frame_scale, 1);
  b->move_rigth = false;
  SetV(b, 100, V(b).y);
  Mover::Frame(b);
  // Without a direction held, the ground takes 5% of the speed each frame.
  EXPECT_NEAR(V(b).x, 95, 1e-9);
  EXPECT_EQ(b->move_power, 0);
  EXPECT_EQ(b->frame, "stand");
}

TEST_F(MoverTest, AWalkOverTwentyCellsStaysLevel) {
  for (const bool right : {true, false}) {
    BodyPtr b = Walker(right ? 40 : 600);
    b->move_rigth = right;
    b->move_left = !right;
    const double start = cpBodyGetPosition(b->fzx).x;
    while (std::fabs(cpBodyGetPosition(b->fzx).x - start) < 20 * 16) {
      Tick(b);
      // The floor is made of separate cells, so a body catching on a seam would show up as a
      // vertical kick.
      ASSERT_EQ(V(b).y, 0) << "at x " << cpBodyGetPosition(b->fzx).x;
      // Ends the loop if the body gets stuck; the two walks share this one budget of frames.
      ASSERT_LT(Logic::TIME, 1000) << "caught at x " << cpBodyGetPosition(b->fzx).x;
    }
    // The second walk runs from 600 to 280 and would otherwise meet the first body, left near 360.
    Fzx::RemoveBody(*b);
  }
}

TEST_F(MoverTest, AirControlAddsBelowFiftyTimesTheSpeed) {
  struct Case {
    double vx;
    bool left, right;
    double expected;
  };
  // The limit is 50 x 2 = 100 and is tested before the 3 is added, so 99 still becomes 102 while
  // 100 stays.
  const Case cases[] = {
      {0, false, true, 3},       {99, false, true, 102}, {100, false, true, 100},
      {-100, true, false, -100}, {-50, true, true, -47},  // right wins when both are held
      {20, false, false, 20},                             // no input: no air braking
  };
  for (const Case& c : cases) {
    // Each row starts with empty physics, which `Walker` then builds again.
    Fzx::Reset();
    Logic::BODYS.clear();
    BodyPtr b = Walker(100, 40, false);
    SetV(b, c.vx, 0);
    b->move_left = c.left;
    b->move_rigth = c.right;
    Mover::Frame(b);
    EXPECT_FALSE(b->land_solid);
    EXPECT_NEAR(V(b).x, c.expected, 1e-9) << c.vx;
  }
}

TEST_F(MoverTest, JumpsWallJumpsAndTheCeilingCheck) {
  BodyPtr b = Walker(100);
  SetV(b, 40, 0);
  b->jumpButtonDown = true;
  Mover::Frame(b);
  EXPECT_NEAR(V(b).x, 40 * 0.95 * 0.5, 1e-9) << "the ground coast comes first, then the half kept";
  EXPECT_NEAR(V(b).y, -320, 1e-9);
  EXPECT_FALSE(b->land_solid);

  // A solid cell 16 px above the centre blocks the jump, even on the ground.
  BodyPtr low = Walker(300);
  Put(18, 8, ground);  // covers y 128..144; the centre is at 153
  // The physics already exists, so the new cell has to be entered into it explicitly.
  Fzx::PlaceMb(world::Map::GetMapBit(18, 8, world::MapSettings::CHEK_LAYER));
  low->jumpButtonDown = true;
  Mover::Frame(low);
  EXPECT_TRUE(low->land_solid);
  EXPECT_GT(V(low).y, -1);

  // Clinging to a wall on the right: the wall jump pushes off to the left.
  Put(30, 5, ground);
  Fzx::PlaceMb(world::Map::GetMapBit(30, 5, world::MapSettings::CHEK_LAYER));
  // Half the width is 5, which leaves a gap of 0.1 to the wall face at 480: near enough to cling
  // without overlapping.
  BodyPtr c = Walker(480 - 5.1, 88, false);
  c->move_rigth = true;
  c->jumpButtonDown = true;
  Mover::Frame(c);
  EXPECT_TRUE(V(c).y == -320) << "clinging: " << c->land_hang;
  EXPECT_NEAR(V(c).x, -20, 1e-9);
  // The run starts again from zero, although the right button is still held against the wall.
  EXPECT_EQ(c->move_power, 0);
}

TEST_F(MoverTest, LaddersAndWallsHoldTheBody) {
  for (int y = 5; y <= 9; ++y) Put(10, y, ladder);
  BodyPtr b = Walker(168, 140, false);
  b->land_ladder = true;  // the ladder listener sets it every step
  b->move_up = true;
  const double y0 = cpBodyGetPosition(b->fzx).y;
  Mover::Frame(b);
  // Climbing moves the position itself by the speed, 2 px a frame. The velocity only holds one
  // step's worth of upward speed against gravity.
  EXPECT_NEAR(cpBodyGetPosition(b->fzx).y, y0 - 2, 1e-9);
  EXPECT_EQ(b->frame, "run");
  EXPECT_NEAR(V(b).y, -Fzx::g.y / 60, 1e-9);
  Fzx::Frame();
  EXPECT_NEAR(V(b).y, 0, 1e-6) << "the engine's gravity step cancels the hold";
}

TEST_F(MoverTest, TheJetPackThrustsFiftyFramesAndRechargesOnlyReleased) {
  BodyPtr b = Walker(100, 40, false);
  Logic::PLAYER = b;
  b->canfly = true;
  b->jetpacktime = 100;
  std::vector<double> bar;
  GameHooks::jetBar = [&](bool, double v) { bar.push_back(v); };
  b->jumpButtonDown = true;
  int thrust = 0;
  for (int i = 0; i < 60; ++i) {
    const int before = b->jetpacktime;
    // Cleared each time, so the reading below is the thrust of a single frame and not a sum.
    SetV(b, 0, 0);
    ++Logic::TIME;
    Mover::Frame(b);
    if (b->jetpacktime < before) {
      ++thrust;
      EXPECT_NEAR(V(b).y, -Fzx::g.y / 80, 1e-9);
    }
    Fzx::SetPosition(b->fzx, 100, 40);  // keep it high in the air
  }
  // Each thrust costs 2 of the charge of 100, so the last ten of the 60 frames have none left.
  EXPECT_EQ(thrust, 50);
  // Those ten frames also show that an empty pack does not recharge while the button is held.
  EXPECT_EQ(b->jetpacktime, 0);
  int flames = 0;
  for (const auto& bl : Logic::BULLETS) flames += bl->weapon->name == "firegunlite" && bl->team == b->team;
  // The charge after each thrust runs 98, 96 and so on down to 0. Being even, it is below 2 mod 6
  // only at multiples of 6, and 0 to 96 holds 17 of them.
  EXPECT_EQ(flames, 17) << "a flame when the charge mod 6 is below 2";
  b->jumpButtonDown = false;
  Mover::Frame(b);
  Mover::Frame(b);
  // Released, it regains 1 a frame, half the rate at which it drains; the bar shows the share, 2 /
  // 100.
  EXPECT_EQ(b->jetpacktime, 2);
  EXPECT_DOUBLE_EQ(bar.back(), 0.02);
}

TEST_F(MoverTest, FiringFollowsTheReloadWhateverTheIq) {
  for (bool dismove : {false, true}) {
    Logic::BULLETS.clear();
    Logic::TIME = 0;
    // The first body stays in the physics, so the second gets its own place at 200.
    BodyPtr b = Walker(100 + 100 * dismove);
    b->dismove = dismove;
    b->iq = dismove ? 1 : 0;
    b->weapon = Weapon::GetWeapon("pistol");
    b->weapon_shoot = 0;
    b->fireButtonDown = true;
    std::vector<int> shots;
    for (int i = 0; i < 25; ++i) {
      const size_t n = Logic::BULLETS.size();
      Tick(b);
      if (Logic::BULLETS.size() > n) shots.push_back(Logic::TIME);
    }
    // A shot at time 1 with reload 10 sets the next time to 11, and firing needs the clock to be
    // past it, hence 12 and then 23.
    EXPECT_EQ(shots, (std::vector<int>{1, 12, 23})) << "dismove " << dismove;
  }
}

TEST_F(MoverTest, ABonusWeaponRunsOutIntoTheOwnWeapon) {
  BodyPtr b = Walker(100);
  Logic::PLAYER = b;
  b->weapon_name = "pistol";
  b->weapon = Weapon::GetWeapon("bonusgun");
  b->weapon_ammo = 1;
  std::vector<std::string> field;
  GameHooks::weaponField = [&](const std::string& t) { field.push_back(t); };
  b->fireButtonDown = true;
  // The single round is spent and the weapon replaced within the same frame.
  Tick(b);
  EXPECT_EQ(b->weapon->name, "pistol");
  EXPECT_EQ(field, (std::vector<std::string>{""}));
  EXPECT_EQ(LogicPlayer::Shoots, 1);
  EXPECT_EQ(b->weapon_shoot, 1 + 3) << "the reload of the weapon that fired";
}

TEST_F(MoverTest, HoverbikesAndDrones) {
  BodyPtr d = Walker(100, 40, false);
  d->model = "drone";
  // Holding both buttons shows that facing and acceleration are decided separately.
  d->move_left = d->move_rigth = true;
  SetV(d, 0, 0);
  Mover::Frame(d);
  EXPECT_EQ(d->frame_scale, 1);
  EXPECT_NEAR(V(d).x, -2, 1e-9) << "faces right, accelerates left";
  d->move_left = d->move_rigth = false;
  SetV(d, 100, 40);
  Mover::Frame(d);
  // Drones coast down on both axes, as there is no ground to brake them.
  EXPECT_NEAR(V(d).x, 95, 1e-9);
  EXPECT_NEAR(V(d).y, 38, 1e-9);

  BodyPtr h = Walker(300, 40, false);
  h->model = "hoverbike";
  h->move_left = true;
  h->move_up = true;
  SetV(h, 0, 20);
  Mover::Frame(h);
  EXPECT_EQ(h->frame_scale, -1);
  EXPECT_NEAR(V(h).x, -3, 1e-9);
  // The drag on the falling speed comes before the upward push: 19 - 3 = 16.
  EXPECT_NEAR(V(h).y, 20 * 0.95 - 3, 1e-9);
  SetV(h, -200, 0);
  Mover::Frame(h);
  // Neither push nor drag applies along x here, so the speed stays exactly at the limit.
  EXPECT_NEAR(V(h).x, -200, 1e-9) << "no push at speed x 100";
}

TEST_F(MoverTest, ASmallPlayerSlipsIntoAOneCellOpening) {
  // A wall at column 12 with an opening in row 8 (y 128..144).
  for (int y = 0; y <= 9; ++y)
    if (y != 8) Put(12, y, ground);
  BodyPtr b = Walker(186, 140, false);  // 10 x 14, in the air beside the opening
  Logic::PLAYER = b;
  b->move_rigth = true;
  Fzx::SetPosition(b->fzx, 186, 140);
  SetV(b, 0, 0);
  Mover::Frame(b);
  const cpVect p = cpBodyGetPosition(b->fzx);
  // The feet are at 147 and the opening's lower edge at 144; a fifth of those 3 px is corrected in
  // one frame, giving 139.4.
  EXPECT_NEAR(p.y, 140 + (144 - 147) * 0.2, 1e-9);
  // The target is the middle of the opening's column: the body's own column starts at 176, its
  // middle is 8 further and the next one 16 beyond, so 200. A tenth of the way gives 187.4.
  EXPECT_NEAR(p.x, 186 + (176 + 8 + 16 - 186) * 0.1, 1e-9);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The level's frame with movement and bullets plugged in: the player walks up to a crate of
// hardness 40, fires, and two shots of power 30 break it; then a shot kills an enemy.
TEST_F(MoverTest, APlayerShootsThroughACrateAndKillsAnEnemy) {
  // The tests above call `Mover::Frame` themselves; `Logic::Frame` reaches it only once it is
  // installed.
  Mover::Install();
  world::BitPtr crate = Tile("crate40", true);
  crate->hardness = 40;
  Put(12, 9, crate);  // on the floor, x 192..208
  // Comes after the crate is on the map, so that the crate gets its place in the physics.
  Fzx::Init();
  BodyPtr p = Walker(120);
  Logic::PLAYER = p;
  p->team = TEAM_PLAYER;
  p->weapon_name = "pistol";
  p->weapon = Weapon::GetWeapon("pistol");
  p->weapon->power = 30;
  p->weapon->reload = 5;
  p->fireButtonDown = true;
  int frames = 0;
  // Fire is held throughout; the frame limit ends the loop if the crate never breaks.
  while (world::Map::GetMapBit(12, 9, world::MapSettings::CHEK_LAYER) && frames < 120) {
    Logic::Frame();
    ++frames;
  }
  EXPECT_FALSE(world::Map::GetMapBit(12, 9, world::MapSettings::CHEK_LAYER))
      << "after " << frames << " frames";
  // Two shots were spent on the crate, 30 + 30 being above 40, and any others must still be in
  // flight.
  EXPECT_EQ(LogicPlayer::Shoots, 2 + static_cast<int>(Logic::BULLETS.size()));

  // Stands beyond the broken crate's column, so hitting it also shows that the way is clear.
  BodyPtr e = Make(260, 153);
  e->team = TEAM_ENEMY;
  e->ai = true;
  e->health = 50;
  e->model = "human";
  for (int i = 0; i < 120 && e->health > 0; ++i) Logic::Frame();
  EXPECT_LE(e->health, 0);
  EXPECT_EQ(LogicPlayer::Kills, 1);
}

}  // namespace
}  // namespace game
