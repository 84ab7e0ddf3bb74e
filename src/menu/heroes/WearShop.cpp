/*
 * Prices wear items and stat boosts for a hero and carries out the purchases. BuyWear and BuyBoost
 * take the same path: ask the matching CanBuy function, copy the hero and the coins, change both
 * in memory, then let Commit write the files or put the copies back. The catalogue lists in
 * HeroWear and the coins in PlayerData::SCORE are shared state, read afresh on each call. An
 * unknown slot or kind gives an empty list, a null or a zero, which the CanBuy functions turn into
 * a refusal.
 */
#include "menu/heroes/WearShop.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Files.h"
#include "engine/Trace.h"
#include "game/bodys/herowear/HeroWear.h"
#include "game/bodys/herowear/MyBodySave.h"
#include "shell/GMS.h"
#include "shell/NameValidator.h"
#include "shell/PlayerData.h"

namespace shop {
namespace {

// The last number is the cap divided by the step: 1500 / 50 = 30, 1 / 0.1 = 10, 2 / 0.1 = 20.
// CanBuyBoost compares steps, not the cap, so changing a step or a cap means changing the count
// too.
const Boost kBoostTable[] = {
    {'h', 50, 500, 1500, 30},
    {'s', 0.1, 1000, 1, 10},
    {'j', 0.1, 1000, 2, 20},
};

int64_t Coins() {
  return PlayerData::SCORE;
}

// Coins after paying `price` (a negative price pays out), kept inside what the profile holds.
int NewCoins(int64_t price) {
  // Worked out in 64 bits, so the subtraction cannot overflow an int. With 100 coins a price of
  // -250 gives 350; the upper bound keeps a payout within MAX_SCORE.
  const int64_t after = Coins() - price;
  return static_cast<int>(std::clamp<int64_t>(after, 0, PlayerData::MAX_SCORE));
}

// The purchase is already made on the hero and the coins; the files follow, and a failure puts
// everything back as `before` and `coinsBefore` had it.
Outcome Commit(game::Body& hero, const game::Body& before, int coinsBefore) {
  std::optional<std::string> path = GMS::FILEPATH.empty()
                                        ? std::nullopt
                                        : shell::UserFilePath(GMS::FILEPATH + "MyHeroes/", hero.name, ".xml");
  // Read before MyBodySave replaces the file, as the rollback below needs the old text.
  std::optional<std::string> oldFile = path ? engine::ReadFile(*path) : std::nullopt;
  auto undo = [&] {
    hero = before;
    PlayerData::SCORE = coinsBefore;
  };
  if (!path || !game::MyBodySave(hero)) {
    undo();
    engine::Trace("[PURCHASE UNDONE " + before.name + ": the hero file was not written]");
    return Outcome::SaveFailed;
  }
  if (!PlayerData::Save()) {
    // The hero file goes back to what it was, so that it matches the coins on disk.
    if (oldFile)
      engine::WriteFileAtomic(*path, *oldFile);
    else
      engine::DeleteFile(*path);
    undo();
    engine::Trace("[PURCHASE UNDONE " + before.name + ": the profile was not saved]");
    // The profile may have been half written (md5.dat but not reserv.dat): write it again as it was.
    PlayerData::Save();
    return Outcome::SaveFailed;
  }
  return Outcome::Bought;
}

}  // namespace

const Boost* BoostOf(char kind) {
  for (const Boost& b : kBoostTable)
    if (b.kind == kind) return &b;
  return nullptr;
}

const std::vector<game::WearPtr>& SlotList(const std::string& slot) {
  static const std::vector<game::WearPtr> none;
  if (slot == "head") return game::HeroWear::head;
  if (slot == "body") return game::HeroWear::body;
  if (slot == "leg") return game::HeroWear::leg;
  if (slot == "weapon") return game::HeroWear::weapon;
  return none;
}

game::WearPtr FindInSlot(const std::string& slot, const std::string& name) {
  for (const game::WearPtr& w : SlotList(slot))
    if (w && w->name == name) return w;
  return nullptr;
}

std::string* WornField(game::Body& hero, const std::string& slot) {
  if (slot == "head") return &hero.myHead;
  if (slot == "body") return &hero.myBody;
  if (slot == "leg") return &hero.myLegs;
  if (slot == "weapon") return &hero.myWeapon;
  return nullptr;
}

const std::string* WornField(const game::Body& hero, const std::string& slot) {
  return WornField(const_cast<game::Body&>(hero), slot);
}

bool IsWorn(const game::Body& hero, const std::string& name) {
  return name == hero.myHead || name == hero.myBody || name == hero.myLegs || name == hero.myWeapon;
}

int64_t CostOf(const game::Wear& item) {
  return std::max<int64_t>(0, item.cost);
}

int64_t Credit(const game::Body& hero, const std::string& slot) {
  const std::string* worn = WornField(hero, slot);
  game::WearPtr item = worn ? FindInSlot(slot, *worn) : nullptr;
  // Multiplied before dividing, so only the final result is truncated: a cost of 99 gives 8415 /
  // 100 = 84.
  return item ? CostOf(*item) * 85 / 100 : 0;
}

int64_t Price(const game::Body& hero, const std::string& slot, const game::Wear& item) {
  // A 600 item against a worn one of 1000 costs 600 - 850 = -250, so the swap pays out 250.
  return CostOf(item) - Credit(hero, slot);
}

bool CanBuyWear(const game::Body& hero, const std::string& slot, const std::string& item, int64_t coins) {
  game::WearPtr w = FindInSlot(slot, item);
  if (!w || IsWorn(hero, item)) return false;
  return coins - Price(hero, slot, *w) >= 0;
}

double BoostValue(const game::Body& hero, char kind) {
  if (kind == 'h') return hero.myHadd;
  if (kind == 's') return hero.mySadd;
  if (kind == 'j') return hero.myJadd;
  return 0;
}

int BoostSteps(const game::Body& hero, char kind) {
  const Boost* b = BoostOf(kind);
  if (!b) return 0;
  // Adding 0.1 three times gives slightly more than 0.3; rounding the quotient still counts 3
  // steps.
  const double steps = std::lround(BoostValue(hero, kind) / b->step);
  return static_cast<int>(std::clamp(steps, -1e9, 1e9));
}

bool CanBuyBoost(const game::Body& hero, char kind, int64_t coins) {
  const Boost* b = BoostOf(kind);
  return b && BoostSteps(hero, kind) < b->steps && coins >= b->price;
}

Outcome BuyWear(game::Body& hero, const std::string& slot, const std::string& item) {
  // The price is worked out here, never taken from the button that asked.
  if (!CanBuyWear(hero, slot, item, Coins())) return Outcome::Refused;
  const game::Body before = hero;
  const int coinsBefore = PlayerData::SCORE;
  // Priced while the old item is still worn, because Credit reads the worn field; after the
  // assignment the trade-in would be that of the new item. CanBuyWear has found the item in the
  // slot's list, so neither pointer is null here.
  PlayerData::SCORE = NewCoins(Price(hero, slot, *FindInSlot(slot, item)));
  *WornField(hero, slot) = item;
  return Commit(hero, before, coinsBefore);
}

Outcome BuyBoost(game::Body& hero, char kind) {
  if (!CanBuyBoost(hero, kind, Coins())) return Outcome::Refused;
  // CanBuyBoost is false for an unknown kind, so the pointer is not null and the last branch below
  // can only be 'j'.
  const Boost& b = *BoostOf(kind);
  const game::Body before = hero;
  const int coinsBefore = PlayerData::SCORE;
  PlayerData::SCORE = NewCoins(b.price);
  if (kind == 'h')
    hero.myHadd += static_cast<int32_t>(b.step);
  else if (kind == 's')
    hero.mySadd += b.step;
  else
    hero.myJadd += b.step;
  return Commit(hero, before, coinsBefore);
}

}  // namespace shop
