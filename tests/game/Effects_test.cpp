// Effect cues, bursts, rays and the effects of tiles, bodies and weapons, on a recording stage
// with scripted random draws.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/fx/AsFx.h"
#include "game/fx/FxBit.h"
#include "game/fx/FxBody.h"
#include "game/fx/FxBullets.h"
#include "game/fx/FxChipper.h"
#include "game/fx/FxHooks.h"
#include "game/fx/LaserFx.h"
#include "game/logic/LogicCoins.h"
#include "game/logic/LogicParticle.h"

namespace game::test {
namespace {

// One recorded call of AsFx::draw. The rotation is empty when the caller passes none, so a test
// has to make sure it is set before reading it.
struct Drawn {
  std::string name;
  double x, y, sx, sy;
  std::optional<double> rotation;
};

// An effect shows up in one of two places: sprites pass through AsFx::draw into drawn, while
// bursts add to the static list LogicParticle::PARTICALS. The tests read both, and neither empties
// itself between two calls within a test.
class EffectsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Clean();
    // The lambda holds this fixture's address in a static hook, which is why Clean sets the hook
    // back to null before the fixture is destroyed.
    AsFx::draw = [this](const Fx& fx, double x, double y, double sx, double sy, std::optional<double> r) {
      drawn.push_back({fx.name, x, y, sx, sy, r});
    };
    Fx::list.clear();
    // These are the only sprite names the catalogue knows; a test that uses another name sees
    // "ops" drawn in its place. The width of 16 is also the distance between two copies along a
    // ray.
    for (const char* name : {"ops", "blow_small", "zeuslaser", "zeuspoint", "blow_middle"}) {
      auto fx = std::make_shared<Fx>();
      fx->name = name;
      fx->w = 16;
      Fx::list[name] = fx;
    }
    for (const char* set : {"wood", "blood", "spark", "magic", "flesh-org", "colorwhite"})
      FxChipper::AddParticalType(set);
    FxChipper::AddParticalType("wood");  // two pictures: "wood1", "wood2"
    Logic::live_rec = {-1000, -1000, 4000, 4000};
    // Drops what the set-up itself traced, so that later counts start from nothing.
    engine::TakeTraceLines();
  }
  void TearDown() override {
    Clean();
    LevelTest::TearDown();
  }
  static void Clean() {
    AsFx::draw = nullptr;
    FxChipper::Reset();
    LogicParticle::Reset();
    Fx::Reset();
  }
  static size_t Live() { return LogicParticle::PARTICALS.size(); }

  std::vector<Drawn> drawn;
};

TEST(FxCueTest, CuesReadToFormKindAndName) {
  using F = FxCue::Form;
  struct Row {
    const char* cue;
    F form;
    const char* name;
    const char* prt_type;
    // The share of bursts that take place at all: 1 for most kinds, 0.4 for "#BFLY_" and 0.1 for
    // "#BSPARK_".
    double chance;
  };
  // "#SPARK_" ignores whatever follows it and yields the set "spark", while "#RSPARK_" keeps the
  // name it is given. A bad "#" cue loses its name, but an unknown "$" cue keeps it.
  const Row rows[] = {
      {"", F::None, "", "", 1},
      {"blow_small", F::Sprite, "blow_small", "", 1},
      {"#CHP_wood", F::Burst, "wood", "chip", 1},
      {"#FLSH_flesh-org", F::Burst, "flesh-org", "fleash", 1},
      {"#LIQ_blood", F::Burst, "blood", "blood", 1},
      {"#PLNT_leaf", F::Burst, "leaf", "plant", 1},
      {"#FLY_magic", F::Burst, "magic", "chipFly", 1},
      {"#BFLY_magic", F::Burst, "magic", "chipFly", 0.4},
      {"#SPARK_", F::Burst, "spark", "spark", 1},
      {"#SPARK_colorwhite", F::Burst, "spark", "spark", 1},
      {"#RSPARK_colorwhite", F::Burst, "colorwhite", "spark", 1},
      {"#BSPARK_spark", F::Burst, "spark", "spark", 0.1},
      {"#CHP_a_b", F::Burst, "a_b", "chip", 1},  // only the first "kind_" goes
      {"#brick", F::Bad, "", "", 1},
      {"#CHIP_wood", F::Bad, "", "", 1},
      {"$HUMANPOP", F::Special, "$HUMANPOP", "", 1},
      {"$OTHER", F::Bad, "$OTHER", "", 1},
  };
  for (const Row& r : rows) {
    const FxCue s = FxCue::Parse(r.cue);
    EXPECT_EQ(s.form, r.form) << r.cue;
    EXPECT_EQ(s.name, r.name) << r.cue;
    EXPECT_EQ(s.prt_type, r.prt_type) << r.cue;
    EXPECT_EQ(s.chance, r.chance) << r.cue;
  }
}

TEST_F(EffectsTest, ChanceBurstsHappenWholeOrNotAtAll) {
  struct Row {
    const char* cue;
    double draw;
    size_t expected;
  };
  const Row rows[] = {{"#BSPARK_spark", 0.09, 8},
                      {"#BSPARK_spark", 0.1, 0},
                      {"#BFLY_magic", 0.39, 8},
                      {"#BFLY_magic", 0.4, 0},
                      {"#FLY_magic", 0.99, 8}};
  for (const Row& r : rows) {
    // The list is static, so without this the particles of one row would be counted in the next.
    LogicParticle::PARTICALS.clear();
    // The burst's draw first, then every particle's own draws (all high, so a per-particle
    // chance would show as a partial burst).
    std::vector<double> script{r.draw};
    // Growing the list keeps the row's draw at the front and fills the other 199 places with 0.95.
    script.resize(200, 0.95);
    ScriptedRandom rnd(script);
    FxChipper::PlaceChipSharp(r.cue, Point{10, 10}, std::nullopt, 8);
    EXPECT_EQ(Live(), r.expected) << r.cue << " at " << r.draw;
  }
}

TEST_F(EffectsTest, BurstCountsAndHolds) {
  ScriptedRandom rnd({0.5});
  FxChipper::PlaceChipSharp("#CHP_wood", Point{0, 0}, std::nullopt, 0);
  EXPECT_EQ(Live(), 0u) << "count 0 without a hit force spawns nothing";
  FxChipper::PlaceChipSharp("#CHP_wood", Point{0, 0}, std::nullopt, 0, Force(0, 2.2));
  EXPECT_EQ(Live(), 3u) << "count 0 with a hit force is its power rounded up";
  // The list is not cleared, so the 3 particles of the previous burst are still there and an
  // unchanged total shows that nothing was added. The flag is static and has to be raised again
  // before the next burst can spawn.
  LogicParticle::Ready = false;
  FxChipper::PlaceChipSharp("#CHP_wood", Point{0, 0}, std::nullopt, 4);
  EXPECT_EQ(Live(), 3u) << "nothing while spawning is held";
  LogicParticle::Ready = true;
  // No set called "whatever" is registered. The burst still works because this kind always takes
  // its pictures from "spark".
  FxChipper::PlaceChipSharp("#SPARK_whatever", Point{0, 0}, std::nullopt, 2);
  EXPECT_EQ(LogicParticle::FromNewest(0)->sprite, "spark");
  EXPECT_EQ(LogicParticle::FromNewest(0)->prt_type, "spark");
}

TEST_F(EffectsTest, PicturesOfASetAreNumberedFromOne) {
  // wood has two pictures: a draw of 0 gives "wood1", one just under 1 "wood2".
  ScriptedRandom rnd({0.5, 0.5, 0.0, 0.5, 0.5, 0.999});
  // The script is laid out in groups of three, with the picture's draw last. With two pictures,
  // 0.0 * 2 = 0 picks the first and 0.999 * 2 = 1.998, cut to 1, picks the second.
  FxChipper::PlaceChipSharp("#CHP_wood", Point{0, 0}, std::nullopt, 2);
  ASSERT_EQ(Live(), 2u);
  EXPECT_EQ(LogicParticle::PARTICALS[0]->sprite, "wood1");
  EXPECT_EQ(LogicParticle::PARTICALS[1]->sprite, "wood2");
}

// The two cues fail differently: "#brick" has no known kind, while "#CHP_marble" reads well but
// names a set that was never registered.
TEST_F(EffectsTest, BadCuesPlayNothingAndAreNotedOncePerLevel) {
  for (int i = 0; i < 3; ++i) {
    FxChipper::PlaceChipSharp("#brick", Point{0, 0}, std::nullopt, 5);
    FxChipper::PlaceChipSharp("#CHP_marble", Point{0, 0}, std::nullopt, 5);
  }
  EXPECT_EQ(Live(), 0u);
  EXPECT_EQ(Count("[FX BAD CUE #brick"), 1);
  FxChipper::PlaceChipSharp("#CHP_marble", Point{0, 0}, std::nullopt, 5);
  FxChipper::Set();  // the next level notes it again
  FxChipper::AddParticalType("wood");
  FxChipper::PlaceChipSharp("#CHP_marble", Point{0, 0}, std::nullopt, 5);
  // The earlier count already took the lines traced up to then, including the first note about
  // marble. The one found here therefore comes from the burst after Set; the burst just before Set
  // was still silent.
  EXPECT_EQ(Count("[FX BAD CUE #CHP_marble"), 1);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(EffectsTest, BulletHittingAWoodTileThrowsChipsBackAgainstItsFlight) {
  auto crate = Tile("crate-wood", true);
  crate->fx_on_hit = "#CHP_wood";
  world::MapBit cell(crate);
  Bullet bullet;
  bullet.x = 100;
  bullet.y = 50;
  bullet.force = Force(0, 4.5);  // to the right, 4.5 px a frame
  FxBit::BulletHit(bullet, cell);
  // A power of 4.5 rounds up to 5 chips. They start at 100 - 4.5 = 95.5, and each takes at most
  // half the bullet's power, negated: between -2.25 and 0. A negative power at an angle within 45
  // degrees of the flight points backwards.
  ASSERT_EQ(Live(), 5u);
  for (const ParticlePtr& p : LogicParticle::PARTICALS) {
    EXPECT_EQ(p->prt_type, "chip");
    EXPECT_DOUBLE_EQ(p->x, 95.5) << "one bullet step back";
    EXPECT_DOUBLE_EQ(p->y, 50);
    EXPECT_LE(p->force.power, 0);
    EXPECT_GE(p->force.power, -2.25);
    EXPECT_LE(std::abs(p->force.angle), std::numbers::pi / 4 + 1e-9);
    EXPECT_LE(p->force.x(), 0) << "thrown back to the left";
  }
  // The sprite form plays at the bullet, mirrored by its facing.
  crate->fx_on_hit = "blow_small";
  // Unlike the chips, the sprite is not moved one step back: it stays at x 100 although the bullet
  // now flies left at 3 pixels a frame.
  bullet.force = Force(180, 3);
  bullet.sx = -1;
  FxBit::BulletHit(bullet, cell);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].name, "blow_small");
  EXPECT_EQ(drawn[0].x, 100);
  EXPECT_EQ(drawn[0].sx, -1);
}

TEST_F(EffectsTest, BodyEffects) {
  Body body;
  body.x = 50;
  body.y = 40;
  body.width = body.height = 32;
  Bullet bullet;
  bullet.x = 44;
  bullet.y = 40;
  bullet.force = Force(0, 6);
  FxBody::BulletHitBody(body, bullet);  // empty hit cue
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].name, "ops");
  EXPECT_EQ(drawn[0].sx, -1) << "mirrored against the bullet's facing";

  body.fx_on_death = "#LIQ_blood";
  FxBody::BodyKill(body);
  // 32 * 32 / 3 = 341.33, cut to 341. The particles spread over the body's full width around its
  // centre, 50 - 16 = 34 to 50 + 16 = 66.
  EXPECT_EQ(Live(), 341u) << "a 32 x 32 body throws width x height / 3";
  for (const ParticlePtr& p : LogicParticle::PARTICALS) {
    EXPECT_GE(p->x, 34);
    EXPECT_LE(p->x, 66);
  }

  LogicParticle::PARTICALS.clear();
  // This special death throws two bursts of equal size, flesh and the body's own hit cue, so
  // fx_hit must be set for the blood to appear. Each has 102 pieces, a tenth of the 1024 square
  // pixels rounded down.
  body.fx_on_death = "$HUMANPOP";
  body.fx_hit = "#LIQ_blood";
  body.body_in_fire = 5;
  FxBody::BodyKill(body);
  int flesh = 0, blood = 0;
  // Everything that is not flesh counts as blood, so a stray third kind would break the blood
  // total.
  for (const ParticlePtr& p : LogicParticle::PARTICALS) (p->prt_type == "fleash" ? flesh : blood) += 1;
  EXPECT_EQ(flesh, 102);
  EXPECT_EQ(blood, 102);
  EXPECT_EQ(drawn.back().name, "blow_middle") << "a burning body also blows";
}

TEST_F(EffectsTest, PlayerBirthIsMagicAndARayFromTheSky) {
  // The ray's length comes from the height of this area: it starts 480 pixels above the body, at
  // 200 - 480 = -280, and ends at the body's own y.
  Logic::live_rec = {0, 0, 640, 480};
  Body body;
  body.x = 100;
  body.y = 200;
  body.width = 10;
  body.height = 14;
  FxBody::Birth(body);
  EXPECT_EQ(Live(), 28u);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().name, "zeuspoint");
  EXPECT_EQ(drawn.back().y, 200);
  EXPECT_EQ(drawn.front().name, "zeuslaser");
  EXPECT_EQ(drawn.front().y, 200 - 480);
  // Copies lie at 0, 16, up to 464 pixels from the start, which makes 30. The last drawing is the
  // end point, and no sprite is drawn for the start.
  EXPECT_EQ(drawn.size(), 30u + 1) << "480 px of 16 px pictures and the end";
}

TEST_F(EffectsTest, WeaponEffects) {
  Weapon gun;
  gun.fx_shoot = "#notaburst";  // a shot effect is always a sprite name
  Bullet bullet;
  bullet.x = 10;
  bullet.y = 20;
  bullet.force = Force(90, 5);
  FxBullets::BulletShoot(bullet, gun);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].name, "ops") << "unknown in the catalogue";
  ASSERT_TRUE(drawn[0].rotation);
  EXPECT_NEAR(*drawn[0].rotation, std::numbers::pi / 2, 1e-9);
  Weapon melee;
  // This weapon has no strike cue, and an empty cue also falls back to "ops". The last argument is
  // the facing and arrives as the horizontal scale.
  FxBullets::MeleeStrike(melee, 3, 4, -1);
  EXPECT_EQ(drawn.back().name, "ops");
  EXPECT_EQ(drawn.back().sx, -1);
  gun.fx_fly = "#LIQ_blood";
  FxBullets::BulletFly(bullet, gun);
  ASSERT_EQ(Live(), 1u);
  EXPECT_DOUBLE_EQ(LogicParticle::FromNewest(0)->force.power, 5) << "the bullet's force as hit force";
  gun.fx_bullet_hit = "#CHP_wood";
  FxBullets::BulletHit(bullet, gun);
  // One particle is left from the flight and one is new, so this hit throws a single chip, whereas
  // a hit on a tile throws as many as the bullet's power. The bullet moves down at 5, so one step
  // back is 20 - 5 = 15.
  ASSERT_EQ(Live(), 2u);
  EXPECT_DOUBLE_EQ(LogicParticle::FromNewest(0)->y, 15) << "one step back";
}

TEST_F(EffectsTest, RaysPlaceCopiesAlongTheLineAndAlwaysTheirEnds) {
  // Each copy takes one draw, so the two values alternate: 0.5 is below 0.55 and flips the even
  // copies, 0.6 leaves the odd ones upright.
  ScriptedRandom rnd({0.5, 0.6});
  LaserFx::FxRay({0, 0}, {0, 100}, "zeuslaser", "zeuspoint", "blow_small");
  // 100 / 16 = 6.25 rounds up to 7 copies, at 0 to 96. The two end sprites are drawn after them,
  // the far end first.
  ASSERT_EQ(drawn.size(), 7u + 2);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(drawn[k].name, "zeuslaser");
    EXPECT_DOUBLE_EQ(drawn[k].y, 16.0 * k);
    EXPECT_NEAR(*drawn[k].rotation, std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(drawn[k].sy, k % 2 == 0 ? -1 : 1) << "flipped below 0.55";
  }
  EXPECT_EQ(drawn[7].name, "zeuspoint");
  EXPECT_EQ(drawn[7].y, 100);
  EXPECT_EQ(drawn[8].name, "blow_small");

  // No length, or a picture without width: no copy, both ends, no hang.
  Fx::list["flat"] = std::make_shared<Fx>();
  Fx::list["flat"]->name = "flat";
  for (auto [to, effect] : {std::pair{Point{5, 5}, "zeuslaser"}, std::pair{Point{900, 0}, "flat"}}) {
    drawn.clear();
    LaserFx::FxRay({5, 5}, to, effect, "zeuspoint", "blow_small");
    ASSERT_EQ(drawn.size(), 2u) << effect;
    EXPECT_EQ(drawn[0].name, "zeuspoint");
    EXPECT_EQ(drawn[1].name, "blow_small");
  }
  // A picture without width is noted as a bad cue even though the catalogue has it.
  EXPECT_EQ(Count("[FX BAD CUE flat"), 1);
}

TEST_F(EffectsTest, AStepPlaysTheCueOfTheCellUnderTheFeet) {
  Put(2, 3, ground);  // (32, 48) to (48, 64)
  // The placed cell refers to this shared tile, so changing the cue after Put still takes effect.
  ground->fx_on_step = "#CHP_wood";
  FxBody::BitStep(40, 47, 1);  // feet one pixel above the cell
  ASSERT_EQ(Live(), 1u);
  EXPECT_DOUBLE_EQ(LogicParticle::FromNewest(0)->x, 40);
  EXPECT_DOUBLE_EQ(LogicParticle::FromNewest(0)->y, 48) << "on top of the cell";
  ground->fx_on_step = "blow_small";
  FxBody::BitStep(40, 47, -1);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].sx, -1) << "mirrored like the sprite";
  // At y 20 the feet are 28 pixels above the cell, too far to reach it, so the number of drawings
  // stays at 1.
  FxBody::BitStep(40, 20, 1);  // nothing under the feet
  EXPECT_EQ(drawn.size(), 1u);
}

TEST_F(EffectsTest, TheLevelsHooksReachTheEffects) {
  // Connects the GameHooks functions called below to the effects, so it has to run before the
  // first of them.
  InstallFxHooks();
  auto crate = Tile("crate-wood", true);
  crate->w = crate->h = 16;
  crate->fx_on_death = "#CHP_wood";
  crate->fx_on_hit = "blow_small";
  auto cell = std::make_shared<world::MapBit>(crate);
  cell->x = 3;
  cell->y = 2;
  GameHooks::bitDeathFx(cell);
  // The picture has 16 * 16 = 256 square pixels, and 256 / 16 = 16. Cell (3, 2) covers x 48 to 64
  // and y 32 to 48, and the particles must start inside it.
  ASSERT_EQ(Live(), 16u) << "a particle for every 16 square pixels of the picture";
  for (const ParticlePtr& p : LogicParticle::PARTICALS) {
    EXPECT_GE(p->x, 48);
    EXPECT_LE(p->x, 64);
    EXPECT_GE(p->y, 32);
    EXPECT_LE(p->y, 48);
  }
  Bullet bullet;
  bullet.x = 50;
  bullet.y = 40;
  bullet.sx = -1;
  bullet.force = Force(180, 4);
  GameHooks::bulletHitCellFx(bullet, cell);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].sx, -1);
  GameHooks::showFx("#SPARK_", 1, 2);
  EXPECT_EQ(LogicParticle::FromNewest(0)->prt_type, "spark");
  GameHooks::addCoin(5, 5, 95);
  ASSERT_EQ(LogicCoins::COINS.size(), 1u);
  // An amount of 95 becomes one coin of price 9, a tenth rounded down.
  EXPECT_EQ(LogicCoins::COINS[0]->price, 9);
  // One call empties both static lists, particles and coins.
  GameHooks::resetParticles();
  EXPECT_EQ(Live(), 0u);
  EXPECT_TRUE(LogicCoins::COINS.empty());
  EXPECT_EQ(Count("[HOOK"), 0);
}

}  // namespace
}  // namespace game::test
