/*
 * Follows bullets from the shot to their end: headings, homing, flight, hits on cells and bodies,
 * and what a weapon does next. Shots put bullets into one static list; the pass moves them and
 * tests for hits, and removal takes them out and starts the follow-up, which may add new bullets.
 * Melee weapons strike inside the shot itself and leave no bullet. The fixture records effects and
 * special shots through hooks, and the random draws are scripted where a heading depends on them.
 */
#include "game/logic/LogicBullets.h"

#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "game/logic/LogicBodys.h"
#include "game/logic/LogicPlayer.h"

namespace game {
namespace {

using test::LevelTest;
using test::ScriptedRandom;

// The form of a follow-up name decides how it is run: "$" shoots another weapon of the list, "#"
// picks a built-in action such as a ricochet, and a bare name is passed on as a special. "push" is
// the loud weapon used for the alert, so it must not be marked quiet.
const char* kWeapons = R"(<weapons>
  <weapon name="pistol" type="gun"><speed value="10"/><power value="30"/><angle value="10"/><quiet/></weapon>
  <weapon name="spread" type="gun"><speed value="10"/><angle_range value="20"/><quiet/></weapon>
  <weapon name="ring" type="gun"><speed value="10"/><bps value="4"/><roundgun/><quiet/></weapon>
  <weapon name="twin" type="gun"><speed value="10"/><barrels value="2"/><barrels_wide value="6"/><quiet/></weapon>
  <weapon name="seeker" type="gun"><speed value="4"/><settarget/><quiet/></weapon>
  <weapon name="aimer" type="guntarget"><speed value="4"/><quiet/></weapon>
  <weapon name="bouncer" type="gun"><speed value="4"/><next value="#ricochet"/><quiet/></weapon>
  <weapon name="rocket" type="gun"><speed value="4"/><power value="50"/><range value="30"/><next value="#boom"/><fx_bullet_hit value="hitfx"/><quiet/></weapon>
  <weapon name="bomb" type="gun"><speed value="1"/><timebomb/><life_time value="3"/><next value="$ring"/><fx_bullet_hit value="hitfx"/><quiet/></weapon>
  <weapon name="tosnipe" type="gun"><speed value="4"/><next value="snipe"/><quiet/></weapon>
  <weapon name="toplain" type="gun"><speed value="4"/><next value="pistol"/><quiet/></weapon>
  <weapon name="tonothing" type="gun"><speed value="4"/><next value="nosuchthing"/><quiet/></weapon>
  <weapon name="snipe" type="special"/>
  <weapon name="knife" type="kick"><power value="10"/><quiet/></weapon>
  <weapon name="ball" type="gun"><speed value="4"/><power value="5"/><fzx/><quiet/></weapon>
  <weapon name="push" type="gun"><speed value="4"/><power value="5"/><kinetik value="2"/><inShok value="7"/><inflaming value="9"/></weapon>
  <weapon name="blowSpark" type="gun"><speed value="3"/><quiet/></weapon>
  <weapon name="self" type="gun"><next value="$self"/></weapon>
  <weapon name="ping" type="gun"><next value="$pong"/></weapon>
  <weapon name="pong" type="gun"><next value="$ping"/></weapon>
  <weapon name="tail" type="gun"><next value="$ping"/></weapon>
</weapons>)";

// Weapons are loaded after the base set-up, which resets them. The document stays a member so that
// a test can load the same list a second time.
class LogicBulletsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    weapons.Add(kWeapons);
    Weapon::SetWeapon(weapons.List());
    Floor(0, 40, 10);
    Logic::SetLogic();
    LogicBullets::Install();
    GameHooks::showFx = [this](const std::string& cue, double, double) { fx.push_back(cue); };
    GameHooks::specialShoot = [this](const std::string& name, const BodyPtr&, Bullet*) {
      specials.push_back(name);
    };
  }
  BulletPtr Last() const { return Logic::BULLETS.empty() ? nullptr : Logic::BULLETS.back(); }
  // Adds a body to the list without a physics body. Homing needs no more than that; tests that hit
  // a body call Fzx::CreateBody on it as well.
  BodyPtr Target(double x, double y, int team = TEAM_ENEMY, int health = 100) {
    BodyPtr b = Make(x, y);
    b->team = team;
    b->health = health;
    b->ai = true;
    return b;
  }
  test::Docs weapons;
  std::vector<std::string> fx, specials;
};

// Angles grow downward on the screen, so an elevation of 10 is -10 to the right and 180 + 10 = 190
// to the left. The spread offset is not mirrored: the same draw gives 5 and 180 + 5 = 185. A
// strict shot uses the given rotation as it is, and a ring of 4 is spaced by 360 / 4 = 90.
TEST_F(LogicBulletsTest, HeadingsFromFacingElevationSpreadAndRing) {
  struct Case {
    const char* weapon;
    int facing;
    double rotation;
    bool strict;
    std::vector<double> headings;
  };
  const Case cases[] = {
      {"pistol", 1, 0, false, {-10}},
      {"pistol", -1, 0, false, {190}},  // the elevation always lifts the shot
      {"pistol", -1, 15, false, {205}},
      {"spread", 1, 0, false, {5}},  // 10 - 20 x 0.25
      {"spread", -1, 0, false, {185}},
      {"pistol", -1, 33, true, {33}},
      {"ring", 1, 0, false, {0, 90, 180, 270}},
  };
  for (const Case& c : cases) {
    Logic::BULLETS.clear();
    ScriptedRandom rnd({0.25, 0.5});  // heading draw, then speed draw, bullet by bullet
    LogicBullets::Shoot(c.weapon, 100.7, 50.2, c.facing, c.rotation, 1, nullptr, c.strict);
    ASSERT_EQ(Logic::BULLETS.size(), c.headings.size()) << c.weapon;
    for (size_t i = 0; i < c.headings.size(); ++i) {
      const Bullet& b = *Logic::BULLETS[i];
      // The difference is taken modulo 360, because the angle may come back as -170 where the
      // table says 190.
      double h = std::remainder(b.force.DeegreAngle() - c.headings[i], 360);
      EXPECT_NEAR(h, 0, 1e-9) << c.weapon << " facing " << c.facing << " bullet " << i;
      EXPECT_EQ(b.x, 100);  // whole pixels
      EXPECT_EQ(b.y, 50);
      EXPECT_EQ(b.sx, c.facing);
      EXPECT_EQ(b.lifeTime, 180);
    }
    if (!c.strict && std::string(c.weapon) != "ring") {
      // The second draw is 0.5, so the factor is 0.8 + 0.2 x 0.5 = 0.9.
      EXPECT_NEAR(Logic::BULLETS[0]->force.power, 10 * 0.9, 1e-9) << "speed x (0.8 + 0.2 x draw)";
    }
  }
}

// The barrel counter belongs to the weapon and not to the shooter. With a counter for each
// shooter, the two taking turns would start at 0, 0, -6, -6 instead of 0, -6, 0, -6.
TEST_F(LogicBulletsTest, BarrelsAlternateOverEveryShooterOfTheWeapon) {
  std::vector<double> starts;
  for (int shot = 0; shot < 4; ++shot) {
    const double x = shot % 2 == 0 ? 100 : 200;  // two shooters take turns
    LogicBullets::Shoot("twin", x, 50, 1, 0, 1);
    starts.push_back(Last()->x - x);
  }
  EXPECT_EQ(starts, (std::vector<double>{0, -6, 0, -6}));
  // Four shots leave the counter at the first barrel again, so the second of these two uses the
  // offset one, now at 100 + 6.
  LogicBullets::Shoot("twin", 100, 50, -1, 0, 1);
  LogicBullets::Shoot("twin", 100, 50, -1, 0, 1);
  EXPECT_EQ(Last()->x, 106) << "behind a left-facing shooter is to the right";
}

TEST_F(LogicBulletsTest, HomingPicksTheNearestWithTheWholeNumberTieRule) {
  struct Case {
    double first, second;
    int picked;
  };
  // Distances compete by their whole part, and the body earlier in the list wins a tie. 10.7 and
  // 10.2 both count as 10, so the first is kept although it is farther; 9.9 counts as 9 and wins.
  for (const Case& c : {Case{10.7, 10.2, 0}, Case{10.7, 9.9, 1}, Case{3, 20, 0}}) {
    Logic::BODYS.clear();
    Logic::BULLETS.clear();
    BodyPtr a = Target(100 + c.first, 50), b = Target(100, 50 + c.second);
    // At a distance of 1 this body is the nearest of the three, so it would be picked if teams
    // were not checked.
    Target(101, 50, TEAM_PLAYER);  // own team: never a target
    LogicBullets::Shoot("seeker", 100, 50, 1, 0, TEAM_PLAYER);
    ASSERT_TRUE(Last()->target);
    const BodyPtr& want = c.picked == 0 ? a : b;
    EXPECT_EQ(Last()->target->x, want->x) << c.first << " " << c.second;
    EXPECT_EQ(Last()->target->y, want->y);
  }
  // CustomShoot aims only for a "guntarget" weapon.
  EXPECT_FALSE(LogicBullets::CustomShoot("seeker", 0, 100, 50, 30, 1)->target);
  EXPECT_TRUE(LogicBullets::CustomShoot("aimer", 0, 100, 50, 30, 1)->target);
  // The bullet turns toward its target: straight down to a body below.
  Logic::BODYS.clear();
  Logic::BULLETS.clear();
  Target(100, 90);
  BulletPtr s = LogicBullets::CustomShoot("aimer", 0, 100, 50, 30, 1);
  LogicBullets::BulletMove(*s);
  // One move does not finish the turn: the target lies at 90 degrees, and from 0 the heading gets
  // to 45.
  EXPECT_NEAR(s->force.DeegreAngle(), 45, 1e-9);
}

// Reading a component of the force is not free of effects: each read first adds the curve to the
// angle. The x step therefore uses 0.1 and the y step 0.2, and the angle ends at 0.2 after one
// move. A further read, or reading y before x, would change the path.
TEST_F(LogicBulletsTest, CurvingTurnsOnEveryReadOfAComponent) {
  Bullet b(Weapon::GetWeapon("pistol"), 0, 0, 0, 1, 10);
  b.force.angle_adder = 0.1;
  LogicBullets::BulletMove(b);
  EXPECT_NEAR(b.x, RoundTo(std::cos(0.1) * 10, 0.01), 1e-12);
  EXPECT_NEAR(b.y, RoundTo(std::sin(0.2) * 10, 0.01), 1e-12);
  EXPECT_NEAR(b.force.angle, 0.2, 1e-12);
}

// The bomb is removed and its ring added while the pass is running. The pistol bullet behind it
// must still get its one step, from 50 to 49, and the four new ones must keep their full life.
TEST_F(LogicBulletsTest, ThePassStepsTheBulletsPresentAtItsStartOnce) {
  Fzx::Init();
  // The bomb ends in the first pass (life 0) and its ring appears; the ring starts next frame.
  auto bomb = std::make_shared<Bullet>(Weapon::GetWeapon("bomb"), 100, 50, 0, 1, 1);
  bomb->lifeTime = 0;
  Logic::BULLETS.push_back(bomb);
  auto plain = std::make_shared<Bullet>(Weapon::GetWeapon("pistol"), 200, 50, 0, 1, 50);
  Logic::BULLETS.push_back(plain);
  LogicBullets::BulletsFrame();
  EXPECT_TRUE(bomb->removed);
  ASSERT_EQ(Logic::BULLETS.size(), 5u);  // the pistol bullet and the ring of 4
  EXPECT_EQ(Logic::BULLETS[0], plain);
  EXPECT_EQ(plain->lifeTime, 49);
  for (size_t i = 1; i < 5; ++i)
    EXPECT_EQ(Logic::BULLETS[i]->lifeTime, 180) << "not stepped in its first pass";
  EXPECT_EQ(std::count(fx.begin(), fx.end(), "hitfx"), 1) << "the end effect of an expiry";
}

TEST_F(LogicBulletsTest, TimebombsPassThroughAndNonLiveBulletsEndAtTheZoneEdge) {
  Fzx::Init();
  BodyPtr e = Target(100, 153);
  Fzx::CreateBody(e);
  // The bomb lies on an enemy with a physics body, so a normal bullet would hit at once. Three
  // passes use up its life of 3, and the fourth ends it and puts the ring of 4 in its place.
  LogicBullets::CustomShoot("bomb", 0, 100, 153, 3, 1);
  for (int i = 0; i < 3; ++i) LogicBullets::BulletsFrame();
  EXPECT_EQ(e->health, 100);
  EXPECT_EQ(Logic::BULLETS.size(), 1u);
  LogicBullets::BulletsFrame();
  EXPECT_EQ(Logic::BULLETS.size(), 4u) << "its end runs the follow-up";

  Logic::BULLETS.clear();
  fx.clear();
  bool blown = false;
  GameHooks::sound = [&](const std::string& name, double, double, double) { blown |= name == "explosion"; };
  LogicBullets::CustomShoot("rocket", 0, -5, 50, 30, 1);  // left of the live zone
  // The rocket moves 4 px from -5 to -1, which is still outside. Leaving the zone skips the end
  // effect but not the follow-up, so the explosion is heard.
  LogicBullets::BulletsFrame();
  EXPECT_TRUE(blown);
  EXPECT_EQ(std::count(fx.begin(), fx.end(), "hitfx"), 0) << "no end effect when it leaves the zone";
}

// Damage adds up on the cell, and the cell breaks when the sum is greater than its hardness: 30
// does not break 40, but 60 does, and exactly 100 leaves 100 standing. A hardness of 0 means the
// cell cannot be broken, not that it breaks at once.
TEST_F(LogicBulletsTest, CellsTakeDamageAboveTheirHardness) {
  struct Case {
    int hardness, power, shots;
    bool destroyedBefore, destroyedAfter;  // after shots-1, after shots
  };
  const Case cases[] = {{40, 30, 2, false, true},
                        {0, 1000, 3, false, false},
                        {100, 100, 1, false, false},
                        {100, 100, 2, false, true}};
  for (const Case& c : cases) {
    world::BitPtr crate = Tile("crate" + std::to_string(c.hardness), true);
    crate->hardness = c.hardness;
    // A new cell is placed for each case, so damage from an earlier case is not carried over. A
    // destroyed cell is recognised by the lookup no longer returning this one.
    world::MapBitPtr cell = Put(5, 5, crate);
    Bullet b(Weapon::GetWeapon("pistol"), 88, 88, 0, 1);
    b.power = c.power;
    for (int i = 0; i < c.shots; ++i) {
      if (i == c.shots - 1) {
        EXPECT_EQ(world::Map::GetMapBit(5, 5, world::MapSettings::CHEK_LAYER) != cell, c.destroyedBefore);
      }
      LogicBullets::BulletHitMapBit(b, cell);
    }
    EXPECT_EQ(world::Map::GetMapBit(5, 5, world::MapSettings::CHEK_LAYER) != cell, c.destroyedAfter)
        << c.hardness << " after " << c.shots;
  }
}

TEST_F(LogicBulletsTest, TheFirstBodyUnderThePointDecides) {
  Fzx::Init();
  BodyPtr friendBody = Target(100, 100, TEAM_PLAYER);
  Fzx::CreateBody(friendBody);
  BulletPtr b = LogicBullets::CustomShoot("pistol", 0, 100, 100, 30, TEAM_PLAYER);
  EXPECT_FALSE(LogicBullets::BulletHitTest(b)) << "own team: flies on";

  // Health equals the weapon's power of 30, so the hit leaves exactly 0, which must already count
  // as a kill.
  BodyPtr enemy = Target(300, 100, TEAM_ENEMY, 30);
  Fzx::CreateBody(enemy);
  BulletPtr k = LogicBullets::CustomShoot("pistol", 0, 300, 100, 30, TEAM_PLAYER);
  EXPECT_TRUE(LogicBullets::BulletHitTest(k));
  EXPECT_EQ(enemy->health, 0);
  EXPECT_TRUE(enemy->active);
  EXPECT_EQ(LogicPlayer::Kills, 1);
  EXPECT_TRUE(k->removed);
  EXPECT_TRUE(Logic::BULLETS.empty() || Logic::BULLETS.back() != k);
  // No body pass has run, so the dead enemy is still listed and still under the point. It is its
  // health that lets the bullet through.
  BulletPtr again = LogicBullets::CustomShoot("pistol", 0, 300, 100, 30, TEAM_PLAYER);
  EXPECT_FALSE(LogicBullets::BulletHitTest(again)) << "a dead body stops nothing";
  EXPECT_EQ(LogicPlayer::Kills, 1);
}

// The knife has a power of 10. The body on the ground goes from 25 to 15, while the one without
// solid ground takes 3 x 10 and goes to -5.
TEST_F(LogicBulletsTest, MeleeTriplesInTheAirAndCountsAKillOnce) {
  Fzx::Init();
  // This local name hides the fixture's floor tile of the same name for the rest of the test.
  BodyPtr ground = Target(100, 153, TEAM_ENEMY, 25);
  Fzx::CreateBody(ground);
  ground->land_solid = true;
  BodyPtr air = Target(300, 60, TEAM_ENEMY, 25);
  Fzx::CreateBody(air);
  LogicBullets::Shoot("knife", 100, 153, 1, 0, TEAM_PLAYER);
  LogicBullets::Shoot("knife", 300, 60, 1, 0, TEAM_PLAYER);
  EXPECT_EQ(ground->health, 15);
  EXPECT_EQ(air->health, -5);
  EXPECT_EQ(LogicPlayer::Kills, 1);
  LogicBullets::Shoot("knife", 300, 60, 1, 0, TEAM_ENEMY + 1);  // a second strike on the dead body
  EXPECT_EQ(LogicPlayer::Kills, 1);
  EXPECT_TRUE(Logic::BULLETS.empty());

  world::BitPtr crate = Tile("softcrate", true);
  crate->hardness = 1000;
  world::MapBitPtr cell = Put(20, 3, crate);
  // The strike lands 5 px in front of the shooter, 315 + 5 = 320, the first pixel of column 20; y
  // 56 is in row 3. The crate's hardness of 1000 is far above the knife's 10.
  LogicBullets::Shoot("knife", 315, 56, 1, 0, TEAM_PLAYER);  // 320 is inside column 20
  EXPECT_NE(world::Map::GetMapBit(20, 3, world::MapSettings::CHEK_LAYER), cell)
      << "destroyed whatever the power";
}

TEST_F(LogicBulletsTest, FollowUps) {
  // Ricochet: only with more than 5 frames left, back the way it came, from one step back.
  for (int left : {5, 6}) {
    Logic::BULLETS.clear();
    auto b = std::make_shared<Bullet>(Weapon::GetWeapon("bouncer"), 100, 50, 0, 1, left);
    Logic::BULLETS.push_back(b);
    LogicBullets::RemoveBullet(b);
    if (left == 5) {
      EXPECT_TRUE(Logic::BULLETS.empty());
      continue;
    }
    ASSERT_EQ(Logic::BULLETS.size(), 1u);
    const Bullet& r = *Logic::BULLETS[0];
    // The new bullet goes on with the life that was left and does not start a fresh one. Its start
    // is 100 - 4 = 96, one step of the weapon's speed back.
    EXPECT_EQ(r.lifeTime, 6);
    EXPECT_NEAR(std::fabs(r.force.DeegreAngle()), 180, 1e-9);
    EXPECT_EQ(r.x, 96);
  }
  struct Case {
    const char* weapon;
    size_t bullets;
    std::vector<std::string> specials;
  };
  // A bare name runs the special hook if the weapon is of the special type or is not known at all.
  // A known ordinary weapon such as "pistol" does nothing when its name lacks the "$".
  const Case cases[] = {
      {"tosnipe", 0, {"snipe"}},
      {"toplain", 0, {}},
      {"tonothing", 0, {"nosuchthing"}},
      {"bomb", 4, {}},
  };
  for (const Case& c : cases) {
    Logic::BULLETS.clear();
    specials.clear();
    auto b = std::make_shared<Bullet>(Weapon::GetWeapon(c.weapon), 100, 50, 0, 1);
    LogicBullets::RemoveBullet(b);
    // The flag set by the first removal must stop this call, or the bomb would leave 8 bullets and
    // the specials would be listed twice.
    LogicBullets::RemoveBullet(b);  // once only
    EXPECT_EQ(Logic::BULLETS.size(), c.bullets) << c.weapon;
    EXPECT_EQ(specials, c.specials) << c.weapon;
  }
}

TEST_F(LogicBulletsTest, UnknownWeaponsAndLoopingChains) {
  // Drops the lines that loading the weapons in the set-up has already written, so that the counts
  // start from nothing.
  engine::TakeTraceLines();
  LogicBullets::Shoot("nosuch", 0, 0, 1, 0, 1);
  LogicBullets::Shoot("nosuch", 0, 0, 1, 0, 1);
  EXPECT_FALSE(LogicBullets::CustomShoot("nosuch", 0, 0, 0));
  EXPECT_TRUE(Logic::BULLETS.empty());
  EXPECT_EQ(Count("[WEAPON DNE nosuch]"), 1) << "one line a name a level";
  // Starting the level logic again forgets which names were reported, so the same name gives one
  // line more.
  Logic::SetLogic();
  LogicBullets::Shoot("nosuch", 0, 0, 1, 0, 1);
  EXPECT_EQ(Count("[WEAPON DNE nosuch]"), 1);

  // A chain back to itself is read without its follow-up; a chain into a loop keeps its own.
  EXPECT_EQ(Weapon::GetWeapon("self")->next, "");
  EXPECT_EQ(Weapon::GetWeapon("ping")->next, "");
  EXPECT_EQ(Weapon::GetWeapon("pong")->next, "");
  EXPECT_EQ(Weapon::GetWeapon("tail")->next, "$ping");
  EXPECT_EQ(Weapon::GetWeapon("bomb")->next, "$ring");
  // The loop lines of the first load were thrown away above, so the list is loaded again to count
  // them: one each for "self", "ping" and "pong", and none for "tail".
  Weapon::SetWeapon(weapons.List());
  EXPECT_EQ(Count("[WEAPON CHAIN LOOPS"), 3);
}

// Such a bullet gets its physics body in its first pass, and from then on the world moves it. The
// speed of 4 px a frame becomes 4 x 60 = 240 px a second there. Removal must also give up the
// physics body, which is why the pointer is checked at the end.
TEST_F(LogicBulletsTest, PhysicalBulletsFlyInTheWorldAndLeaveIt) {
  Fzx::Init();
  BulletPtr b = LogicBullets::CustomShoot("ball", 0, 100, 50, 30, 1);
  LogicBullets::BulletsFrame();
  ASSERT_TRUE(b->fzx);
  EXPECT_NEAR(b->x, 104, 1e-9) << "made one step ahead, position read from its body";
  EXPECT_NEAR(cpBodyGetVelocity(b->fzx).x, 240, 1e-9);
  for (int i = 0; i < 10; ++i) Fzx::Frame();
  LogicBullets::BulletsFrame();
  EXPECT_GT(b->y, 50) << "gravity of the world pulls it";
  LogicBullets::RemoveBullet(b);
  EXPECT_FALSE(b->fzx);
}

TEST_F(LogicBulletsTest, AHitAddsShockBurningAndKnockBackAndRaisesTheAlert) {
  Fzx::Init();
  BodyPtr e = Target(100, 100);
  Fzx::CreateBody(e);
  // Set by hand so the test can see the knock-back clear it; a body still held as standing would
  // not count as thrown.
  e->land_solid = true;
  // The alert is a static flag, so it is lowered first to make sure that this shot is what raises
  // it.
  LogicBodys::WarningOther = false;
  LogicBullets::Shoot("push", 100, 100, 1, 0, TEAM_PLAYER);
  EXPECT_TRUE(LogicBodys::WarningOther) << "a weapon that is not quiet";
  LogicBullets::BulletsFrame();  // moves 4 px right, still inside the body's half width
  EXPECT_EQ(e->health, 95);
  EXPECT_EQ(e->body_in_shok, 7);
  EXPECT_EQ(e->body_in_fire, 9);
  EXPECT_FALSE(e->land_solid);
  EXPECT_GT(cpBodyGetVelocity(e->fzx).x, 50) << "60 px/s along the bullet's heading";
  // Proof against knock-back stops the push but not the damage: health still falls from 95 to 90.
  // The velocity of the first hit is cleared first, or it would hide the result.
  e->kinetickproof = true;
  Fzx::SetVelocity(e->fzx, 0, 0);
  LogicBullets::Shoot("push", 100, 100, 1, 0, TEAM_PLAYER);
  LogicBullets::BulletsFrame();
  EXPECT_EQ(e->health, 90);
  EXPECT_EQ(cpBodyGetVelocity(e->fzx).x, 0);
}

}  // namespace
}  // namespace game
