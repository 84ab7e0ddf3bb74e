/*
 * Tests wear and boost purchases: the price after trade-in, the refusals, and the undo when a file
 * cannot be written. The catalogue lists in game::HeroWear and the coins in PlayerData::SCORE are
 * static, so a test sets the ones it relies on before it calls the shop. A purchase changes the
 * coins, the Body passed in and the two files on disk, and the tests check that these agree.
 */
#include "menu/heroes/WearShop.h"

#include <random>

#include "MenuFixture.h"
#include "game/bodys/herowear/MyBodySave.h"
#include "support/Scoped.h"

namespace {

using menutest::MenuTest;

game::WearPtr Item(const std::string& name, const std::string& type, int32_t cost) {
  auto w = std::make_shared<game::Wear>();
  w->name = name;
  w->type = type;
  w->cost = cost;
  return w;
}

class WearShopTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    hero.name = "tester";
    hero.my = true;
    hero.hero = true;
    hero.myHead = "worn";
    hero.myBody = "nudebody";
    hero.myLegs = "nudelegs";
    hero.myWeapon = "ak";
  }
  std::string HeroFile() { return GMS::FILEPATH + "MyHeroes/tester.xml"; }
  // The coins in md5.dat, read back as a start reads them (the coins in memory stay).
  static int SavedCoins() {
    const int inMemory = PlayerData::SCORE;
    // With -1 here, a load that sets no coins shows up as -1 instead of passing off the coins in
    // memory as saved ones.
    PlayerData::SCORE = -1;
    PlayerData::Load();
    const int saved = PlayerData::SCORE;
    PlayerData::SCORE = inMemory;
    return saved;
  }
  game::Body hero;
};

// The credit is 85 % of the worn item's cost, rounded down, and the price is the shown cost less
// that credit. In the first row 150 gives 127 and 400 - 127 = 273, which 273 coins just cover and
// 272 do not. A negative price pays out: 100 - 850 = -750 adds 750 coins, and the total stops at
// MAX_SCORE.
TEST_F(WearShopTest, TheCoinTable) {
  struct Case {
    int coins;
    int32_t worn, shown;
    int64_t price;
    bool enabled;
    int after;
  } cases[] = {
      {273, 150, 400, 273, true, 0},
      {272, 150, 400, 273, false, 272},
      {0, 1000, 100, -750, true, 750},
      {500, 0, 500, 500, true, 0},
      {10, 1, 10, 10, true, 0},
      {PlayerData::MAX_SCORE, 1000, 0, -850, true, PlayerData::MAX_SCORE},
      // A negative cost counts as nothing: it can never pay out more than a free item.
      {0, -500, 0, 0, true, 0},
      {0, 100, -900, -85, true, 85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " " + std::to_string(c.worn) + " " + std::to_string(c.shown));
    game::HeroWear::head = {Item("worn", "head", c.worn), Item("shown", "head", c.shown)};
    // A purchase changes the hero it is given, so each case works on a copy that still wears
    // "worn".
    game::Body h = hero;
    PlayerData::SCORE = c.coins;
    EXPECT_EQ(shop::Price(h, "head", *game::HeroWear::head[1]), c.price);
    EXPECT_EQ(shop::CanBuyWear(h, "head", "shown", PlayerData::SCORE), c.enabled);
    EXPECT_EQ(shop::BuyWear(h, "head", "shown"), c.enabled ? shop::Outcome::Bought : shop::Outcome::Refused);
    EXPECT_EQ(PlayerData::SCORE, c.after);
    EXPECT_EQ(h.myHead, c.enabled ? "shown" : "worn");
  }
}

TEST_F(WearShopTest, TheCreditComesFromTheSlotsOwnListAndAMissingItemGivesNone) {
  // A weapon named like a dear head item must not trade in at the head item's price.
  game::HeroWear::head = {Item("ak", "head", 100000)};
  game::HeroWear::weapon = {Item("ak", "weapon", 200), Item("gun", "weapon", 1000)};
  // 85 % of the weapon's 200 is 170, which makes the gun 1000 - 170 = 830. A lookup in the head
  // list would give a credit of 85000.
  EXPECT_EQ(shop::Credit(hero, "weapon"), 170);
  EXPECT_EQ(shop::Price(hero, "weapon", *game::HeroWear::weapon[1]), 830);
  // "worn" is no head item of the catalogue.
  game::HeroWear::head = {Item("cap", "head", 400)};
  EXPECT_EQ(shop::Credit(hero, "head"), 0);
  EXPECT_EQ(shop::Price(hero, "head", *game::HeroWear::head[0]), 400);
  // 150 gives 127, in integers.
  game::HeroWear::head = {Item("worn", "head", 150)};
  EXPECT_EQ(shop::Credit(hero, "head"), 127);
}

TEST_F(WearShopTest, AWornItemIsNeverSoldInAnySlot) {
  // Costs this low against 5000 coins rule out a lack of money as the reason for a refusal.
  game::HeroWear::head = {Item("worn", "head", 0), Item("ak", "head", 10)};
  game::HeroWear::weapon = {Item("ak", "weapon", 0)};
  PlayerData::SCORE = 5000;
  EXPECT_FALSE(shop::CanBuyWear(hero, "head", "worn", 5000));
  EXPECT_FALSE(shop::CanBuyWear(hero, "head", "ak", 5000));  // worn as the weapon
  EXPECT_EQ(shop::BuyWear(hero, "head", "ak"), shop::Outcome::Refused);
  EXPECT_EQ(shop::BuyWear(hero, "head", "nosuchitem"), shop::Outcome::Refused);
  EXPECT_EQ(PlayerData::SCORE, 5000);
  EXPECT_FALSE(engine::FileExists(HeroFile()));
}

// Each trade-in loses 15 % of the item given up. Buying "b" costs 100 - 850 = -750 and brings the
// coins to 1750; buying "worn" back costs 1000 - 85 = 915 and leaves 835. The 165 lost are 150 +
// 15.
TEST_F(WearShopTest, ARoundTripCosts165AndBothFilesFollowEachPurchase) {
  game::HeroWear::head = {Item("b", "head", 100), Item("worn", "head", 1000)};
  PlayerData::SCORE = 1000;
  ASSERT_EQ(shop::BuyWear(hero, "head", "b"), shop::Outcome::Bought);
  EXPECT_EQ(PlayerData::SCORE, 1750);
  EXPECT_EQ(engine::ReadFile(HeroFile()).value_or(""), game::MyBodyText(hero));
  ASSERT_EQ(shop::BuyWear(hero, "head", "worn"), shop::Outcome::Bought);
  EXPECT_EQ(PlayerData::SCORE, 1000 - 165);
  EXPECT_EQ(hero.myHead, "worn");
  EXPECT_EQ(SavedCoins(), 835);
}

TEST_F(WearShopTest, AFailedWriteOfEitherFileUndoesThePurchase) {
  // The hero file is written first, then md5.dat (reserv.dat holds no purchase).
  for (int writesBefore : {0, 1}) {
    SCOPED_TRACE(writesBefore);
    game::HeroWear::head = {Item("worn", "head", 100), Item("cap", "head", 300)};
    game::Body h = hero;
    h.mySkin = 0x123456;  // a free change not yet written
    PlayerData::SCORE = 1000;
    ASSERT_TRUE(game::MyBodySave(h));
    ASSERT_TRUE(PlayerData::Save());
    const std::string heroBefore = engine::ReadFile(HeroFile()).value_or("");
    {
      // With 0 writes let through, the hero file itself fails. With 1 it is already on disk when
      // md5.dat fails, so the undo has to restore the file as well as the values in memory.
      testsupport::ScopedWriteFailure failure(5, writesBefore);
      EXPECT_EQ(shop::BuyWear(h, "head", "cap"), shop::Outcome::SaveFailed);
    }
    EXPECT_EQ(PlayerData::SCORE, 1000);
    EXPECT_EQ(h.myHead, "worn");
    EXPECT_EQ(h.mySkin, 0x123456u);
    EXPECT_EQ(engine::ReadFile(HeroFile()).value_or(""), heroBefore);
    EXPECT_EQ(SavedCoins(), 1000);
    // A boost is undone the same way.
    {
      testsupport::ScopedWriteFailure failure(5, writesBefore);
      EXPECT_EQ(shop::BuyBoost(h, 'h'), shop::Outcome::SaveFailed);
    }
    EXPECT_EQ(h.myHadd, 0);
    EXPECT_EQ(PlayerData::SCORE, 1000);
    EXPECT_EQ(engine::ReadFile(HeroFile()).value_or(""), heroBefore);
    EXPECT_EQ(SavedCoins(), 1000);
  }
}

TEST_F(WearShopTest, AFailedFirstPurchaseLeavesNoHeroFile) {
  game::HeroWear::head = {Item("worn", "head", 100), Item("cap", "head", 300)};
  PlayerData::SCORE = 1000;
  // The hero file gets written before the coins fail. There was none before, so undoing means
  // removing it, not putting an old text back.
  testsupport::ScopedWriteFailure failure(0, 1);
  EXPECT_EQ(shop::BuyWear(hero, "head", "cap"), shop::Outcome::SaveFailed);
  EXPECT_FALSE(engine::FileExists(HeroFile()));
}

TEST_F(WearShopTest, BoostsStopAtTheirCapAlsoAfterTheHeroIsReadBack) {
  struct Case {
    char kind;
    int steps;
  } cases[] = {{'s', 10}, {'j', 20}, {'h', 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    game::Body h = hero;
    h.name = std::string("booster ") + c.kind;
    // The coins start at their maximum so that the loop below ends at the cap and not for want of
    // coins.
    PlayerData::SCORE = PlayerData::MAX_SCORE;
    int bought = 0;
    while (shop::BuyBoost(h, c.kind) == shop::Outcome::Bought) ++bought;
    EXPECT_EQ(bought, c.steps);
    EXPECT_EQ(shop::BoostSteps(h, c.kind), c.steps);
    // Read back from its file through the catalogue, as the editor opens it again.
    GUI::InitBodys();
    game::BodyPtr again = game::BodyMaker::GetBody(h.name, false);
    // Stops here if the lookup gave another body, since the steps compared below would then say
    // nothing about the saved hero.
    ASSERT_EQ(again->name, h.name);
    EXPECT_EQ(shop::BoostSteps(*again, c.kind), c.steps);
    EXPECT_FALSE(shop::CanBuyBoost(*again, c.kind, PlayerData::SCORE));
    EXPECT_EQ(shop::BuyBoost(*again, c.kind), shop::Outcome::Refused);
  }
}

TEST_F(WearShopTest, AHealthStepNeeds500Coins) {
  EXPECT_FALSE(shop::CanBuyBoost(hero, 'h', 499));
  EXPECT_TRUE(shop::CanBuyBoost(hero, 'h', 500));
  PlayerData::SCORE = 499;
  EXPECT_EQ(shop::BuyBoost(hero, 'h'), shop::Outcome::Refused);
  PlayerData::SCORE = 500;
  EXPECT_EQ(shop::BuyBoost(hero, 'h'), shop::Outcome::Bought);
  EXPECT_EQ(hero.myHadd, 50);
  EXPECT_EQ(PlayerData::SCORE, 0);
}

// The hero starts in "i0", buys the other items in random order and then buys "i0" back. Each item
// is paid for once and credited once at no more than 85 %, so the coins cannot grow; they can stay
// equal if the costs are 0, hence EXPECT_LE.
TEST_F(WearShopTest, TradeInCyclesMakeNoCoins) {
  std::mt19937 random(21);
  std::uniform_int_distribution<int32_t> cost(0, 200000);
  for (int round = 0; round < 25; ++round) {
    game::HeroWear::head.clear();
    const int n = 2 + round % 5;
    for (int i = 0; i < n; ++i)
      game::HeroWear::head.push_back(Item("i" + std::to_string(i), "head", cost(random)));
    game::Body h = hero;
    h.myHead = "i0";
    // A round makes at most six purchases of up to 200000 each, so no refusal can come from
    // running out of coins.
    PlayerData::SCORE = 100000000;
    const int before = PlayerData::SCORE;
    std::vector<int> order(static_cast<size_t>(n - 1));
    for (int i = 0; i < n - 1; ++i) order[static_cast<size_t>(i)] = i + 1;
    std::shuffle(order.begin(), order.end(), random);
    for (int i : order) ASSERT_EQ(shop::BuyWear(h, "head", "i" + std::to_string(i)), shop::Outcome::Bought);
    ASSERT_EQ(shop::BuyWear(h, "head", "i0"), shop::Outcome::Bought);
    EXPECT_LE(PlayerData::SCORE, before) << "round " << round;
  }
}

}  // namespace
