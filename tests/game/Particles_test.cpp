// The particle pass and the pick-ups, on a recording stage with scripted random draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/fx/AsFx.h"
#include "game/fx/FxChipper.h"
#include "game/logic/LogicCoins.h"
#include "game/logic/LogicParticle.h"
#include "shell/PlayerData.h"

namespace game::test {
namespace {

class ParticlesTest : public LevelTest {
 protected:
  // Particles, coins, chip sets and effects live in static state that outlasts a test, so it is
  // cleared before as well as after each one. The chip sets are registered only after Clean, which
  // resets FxChipper.
  void SetUp() override {
    LevelTest::SetUp();
    Clean();
    // The hook keeps the name and the position of each drawn effect under the same index of two
    // vectors. It captures this fixture, so TearDown has to unhook it before the object dies.
    AsFx::draw = [this](const Fx& fx, double x, double y, double, double, std::optional<double>) {
      effects.push_back(fx.name);
      at.push_back({x, y});
    };
    for (const char* set : {"wood", "blood", "flesh-org", "magic"}) FxChipper::AddParticalType(set);
    Logic::live_rec = {-1000, -1000, 4000, 4000};
  }
  void TearDown() override {
    Clean();
    LevelTest::TearDown();
  }
  static void Clean() {
    AsFx::draw = nullptr;
    FxChipper::Reset();
    LogicParticle::Reset();
    LogicCoins::Clear();
    Fx::Reset();
  }
  // The caller shares ownership with the particle list, so a test can still read a particle after
  // a pass has dropped it.
  static ParticlePtr Add(const std::string& kind, double x, double y, Force f = {}, double mass = 1,
                         int time = 100) {
    auto p = std::make_shared<Particle>();
    p->prt_type = kind;
    p->x = x;
    p->y = y;
    p->force = f;
    p->mass = mass;
    p->time = time;
    LogicParticle::PushPartical(p);
    return p;
  }

  std::vector<std::string> effects;
  std::vector<Point> at;
};

TEST_F(ParticlesTest, LowGraphicsTrimKeepsTheNewestAndTheOldest) {
  PlayerData::GRAFICS = 0;
  LogicParticle::Set();
  EXPECT_EQ(LogicParticle::Limit(), 50);
  FxChipper::PlaceChipSharp("#FLY_magic", Point{0, 0}, std::nullopt, 60);
  // A copy is needed because Frame trims the list itself. It also keeps the dropped particles
  // alive, so no address is reused and the pointer comparisons stay meaningful.
  const std::vector<ParticlePtr> burst = LogicParticle::PARTICALS;  // oldest first
  LogicParticle::Frame();
  // Of the 60 particles, the 48 oldest and the single newest stay. The 11 between them, burst[48]
  // to burst[58], go, which leaves the list one below the limit of 50.
  ASSERT_EQ(LogicParticle::PARTICALS.size(), 49u);
  EXPECT_EQ(LogicParticle::FromNewest(0), burst.back());
  for (size_t i = 0; i < 48; ++i) EXPECT_EQ(LogicParticle::PARTICALS[i], burst[i]) << i;
  EXPECT_FALSE(LogicParticle::Ready);
  FxChipper::PlaceChipSharp("#FLY_magic", Point{0, 0}, std::nullopt, 5);
  EXPECT_EQ(LogicParticle::PARTICALS.size(), 49u) << "held while over the limit";
  LogicParticle::Frame();
  EXPECT_TRUE(LogicParticle::Ready) << "a frame within the limit lets bursts spawn again";
}

TEST_F(ParticlesTest, LifeZoneAndDecay) {
  for (int level : {0, 1}) {
    PlayerData::GRAFICS = level;
    // Set also empties the list. Without that, the survivor of the first round would be counted in
    // the second.
    LogicParticle::Set();
    auto alive = Add("chipFly", 0, 0, Force(0, 1), 1, 10);
    auto spent = Add("chipFly", 0, 0, Force(0, 1), 1, 0);
    auto away = Add("chipFly", 5000, 0, Force(0, 1), 1, 10);
    LogicParticle::Frame();
    ASSERT_EQ(LogicParticle::PARTICALS.size(), 1u) << level;
    EXPECT_EQ(LogicParticle::PARTICALS[0], alive);
    // Life runs down by 3 a frame at the lowest graphics level and by 1 at the next, so 10 becomes
    // 7 or 9. The other two go for different reasons: one has no time left, the other lies at x
    // 5000, outside the live zone.
    EXPECT_EQ(alive->time, level == 0 ? 7 : 9);
  }
}

TEST_F(ParticlesTest, MotionsByKind) {
  world::MapSettings::GRAVITY = 60;  // one pixel a frame of gravity
  Logic::SetLogic();
  LogicParticle::Set();
  Put(2, 2, ground);  // solid from (32, 32) to (48, 48)
  // The step is the force's power times the mass: 2 * 0.5 moves this one by 1 along angle 0.
  auto fly = Add("chipFly", 0, 0, Force(0, 2), 0.5);
  auto spark = Add("spark", 0, 0, Force(0, 2), -0.2);
  auto chip = Add("chip", 100, 0, Force(0, 0));
  auto rest = Add("chip", 40, 40, Force(0, 3));
  auto blood = Add("blood", 40, 40, Force(0, 3), 0.95);
  auto leaf = Add("plant", 0, 0, Force(0, 2, false, 10), 1);
  LogicParticle::Frame();
  EXPECT_DOUBLE_EQ(fly->x, 1);  // no gravity
  EXPECT_DOUBLE_EQ(fly->y, 0);
  // Gravity added first, then x against and y along the negative mass.
  EXPECT_NEAR(spark->x, 2 * 0.2, 1e-9);
  // Gravity has made the vertical part 1, and the mass of -0.2 turns it into a rise of 0.2. The
  // horizontal part takes the opposite sign, so 2 becomes +0.4 rather than -0.4.
  EXPECT_NEAR(spark->y, -1 * 0.2, 1e-9);
  EXPECT_NEAR(chip->y, 1, 1e-9);
  EXPECT_EQ(rest->force.power, 0);
  EXPECT_DOUBLE_EQ(rest->x, 40);
  EXPECT_DOUBLE_EQ(rest->y, 40) << "a chip in a wall rests";
  EXPECT_EQ(blood->force.power, 0);
  // The force is stopped as for a chip, yet the drop still sinks by 0.095, a tenth of its mass of
  // 0.95.
  EXPECT_NEAR(blood->y, 40.095, 1e-9) << "blood runs down the wall";
  // The spin is given as 10 degrees and held in radians. One frame leaves nine tenths of it.
  EXPECT_NEAR(leaf->force.angle_adder, 0.9 * 10 * std::numbers::pi / 180, 1e-12) << "a leaf's spin dies down";
}

TEST_F(ParticlesTest, WindBuildsUp) {
  // Assigned without a Set afterwards, because Set clears the wind. The wind is added to the
  // particle's own force each frame, so the steps are 1 and then 2, which puts x at 1 and then 3.
  LogicParticle::extraforce = Force(0, 1);
  auto p = Add("chipFly", 0, 0, Force(), 1);
  LogicParticle::Frame();
  EXPECT_DOUBLE_EQ(p->x, 1);
  LogicParticle::Frame();
  EXPECT_DOUBLE_EQ(p->x, 3);
  LogicParticle::Set();
  EXPECT_FALSE(LogicParticle::extraforce) << "a level starts without wind";
}

TEST_F(ParticlesTest, ParticlesSpawnedDuringThePassMoveNextFrame) {
  PlayerData::GRAFICS = 1;
  LogicParticle::Set();
  auto flesh = Add("fleash", 0, 0, Force(0, 4), 1);
  ScriptedRandom rnd({0.1});  // below 0.4: every flesh move bleeds
  LogicParticle::Frame();
  ASSERT_EQ(LogicParticle::PARTICALS.size(), 2u);
  // Held by pointer, since the flesh bleeds again in the second pass and this drop is then no
  // longer the newest.
  const ParticlePtr drop = LogicParticle::FromNewest(0);
  EXPECT_EQ(drop->prt_type, "chip");
  const double x = drop->x, y = drop->y;
  const int time = drop->time;
  // The drop starts where the flesh stands after its move. Had the drop been moved in the same
  // pass, the two would differ.
  EXPECT_DOUBLE_EQ(x, flesh->x);
  EXPECT_EQ(flesh->time, 99);
  EXPECT_EQ(drop->time, time);
  LogicParticle::Frame();
  EXPECT_EQ(drop->time, time - 1) << "moves from the next pass on";

  PlayerData::GRAFICS = 0;  // no bleeding at the lowest level
  LogicParticle::Set();
  Add("fleash", 0, 0, Force(0, 4), 1);
  LogicParticle::Frame();
  EXPECT_EQ(LogicParticle::PARTICALS.size(), 1u);
}

TEST_F(ParticlesTest, FleshLeavesOneBloodDecalOnTopOfTheGround) {
  PlayerData::GRAFICS = 1;
  LogicParticle::Set();
  world::test::Publish({ground, Tile("apmb-bld")});
  Put(2, 2, ground);
  int redraws = 0;
  GameHooks::callRedraw = [&](int x, int y) {
    ++redraws;
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
  };
  ScriptedRandom rnd({0.9});  // no bleeding
  // With no force and no mass the three pieces stay in cell (2, 2), as 40 / 16 is 2. The decal
  // belongs in the cell above, (2, 1), and two passes over three pieces may place it only once.
  for (int i = 0; i < 3; ++i) Add("fleash", 40, 40 + i, Force(), 0);
  LogicParticle::Frame();
  LogicParticle::Frame();
  EXPECT_EQ(redraws, 1) << "later flesh leaves the decal alone";
  ASSERT_TRUE(world::Map::GetMapBit(2, 1, world::MapSettings::OVERBODYLAYER));
  EXPECT_EQ(world::Map::GetMapBit(2, 1, world::MapSettings::OVERBODYLAYER)->bit->name, "apmb-bld");
}

TEST_F(ParticlesTest, CoinPrices) {
  // A coin is worth a tenth of the price, cut down and held between 1 and 50: 95 gives 9, 0 still
  // gives 1, and 1000 gives 50 instead of 100.
  const std::pair<int, int> rows[] = {{1, 1},    {9, 1},    {10, 1},    {95, 9},
                                      {100, 10}, {499, 49}, {1000, 50}, {0, 1}};
  for (auto [price, worth] : rows) {
    LogicCoins::AddCoin(0, 0, "Coin", price);
    EXPECT_EQ(LogicCoins::COINS.back()->price, worth) << price;
  }
}

TEST_F(ParticlesTest, UntypedDropsShareTheFramesDraw) {
  struct Row {
    double seed, draw;
    bool bonus;
    const char* type;
  };
  // A seed above 0.3 gives a coin whatever the draw; 0.3 itself does not. At or below it the draw
  // picks: 0.0 health, 0.5 gold, 0.9 a weapon, which falls back to a coin while weapon bonuses are
  // off.
  const Row rows[] = {{0.31, 0.0, true, "Coin"},  {0.3, 0.0, true, "Health"}, {0.1, 0.5, true, "Gold"},
                      {0.1, 0.9, true, "Weapon"}, {0.1, 0.9, false, "Coin"},  {0.9, 0.9, false, "Coin"}};
  for (const Row& r : rows) {
    Logic::seed = r.seed;
    PlayerData::BONUS_WEAPON = r.bonus;
    ScriptedRandom rnd({r.draw});
    LogicCoins::AddCoin(0, 0, "", 100);
    EXPECT_EQ(LogicCoins::COINS.back()->type, r.type) << r.seed << " " << r.draw;
    EXPECT_EQ(LogicCoins::COINS.back()->sprite, std::string("fx_coin") + r.type + "_");
  }
}

TEST_F(ParticlesTest, APickUpLeftAloneRisesAndGoesAfter500Frames) {
  // The effect has to be in the catalogue under this name, since an unknown name falls back to
  // another effect and the recorded name would be wrong.
  Fx::list["cointOut"] = std::make_shared<Fx>();
  Fx::list["cointOut"]->name = "cointOut";
  Logic::TIME = 0;
  LogicCoins::AddCoin(10, 100, "Coin", 50);
  const CoinPtr coin = LogicCoins::COINS.back();
  // Runs the frames for times 0 to 499. The pick-up is still there after them and goes in the next
  // frame, at time 500, with its effect drawn 50 pixels above the start.
  for (; Logic::TIME < 500; ++Logic::TIME) LogicCoins::Frame();
  ASSERT_EQ(LogicCoins::COINS.size(), 1u);
  EXPECT_TRUE(effects.empty());
  LogicCoins::Frame();
  EXPECT_TRUE(LogicCoins::COINS.empty());
  ASSERT_EQ(effects, std::vector<std::string>{"cointOut"});
  EXPECT_NEAR(100 - at[0].y, 50, 1e-6);
}

TEST_F(ParticlesTest, ThePlayerTakesAPickUpByTouch) {
  Fx::list["coinWin"] = std::make_shared<Fx>();
  Fx::list["coinWin"]->name = "coinWin";
  Logic::PLAYER = Make(100, 100);               // 10 x 14
  LogicCoins::AddCoin(113.4, 100, "Coin", 70);  // |dx| < 8.5 + 5
  LogicCoins::AddCoin(86.6, 108.4, "Gold");     // |dy| < 2.5 + 7
  // The distance is exactly 13.5 and the test for reach is strict, so this one stays.
  LogicCoins::AddCoin(113.5, 100, "Coin", 70);  // just out of reach
  const int before = Logic::SCOREREAL;
  LogicCoins::Frame();
  // The coin priced 70 adds 7 and the gold adds 100.
  EXPECT_EQ(Logic::SCOREREAL - before, 107);
  ASSERT_EQ(LogicCoins::COINS.size(), 1u);
  EXPECT_EQ(LogicCoins::COINS[0]->x, 113.5);
  EXPECT_EQ(effects, (std::vector<std::string>{"coinWin", "coinWin"}));
}

}  // namespace
}  // namespace game::test
