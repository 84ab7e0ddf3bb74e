#pragma once
// The prices and purchases of the own-hero editor, without any display: what a wear item costs
// after the trade-in of the worn one, how many boost steps are bought, and the purchase itself,
// which either changes the coins, the hero, its file and the profile together or none of them.
#include <cstdint>
#include <string>
#include <vector>

#include "game/Body.h"
#include "game/bodys/herowear/Wear.h"

namespace shop {

inline const std::vector<std::string> kSlots = {"head", "body", "weapon", "leg"};

// One of the three stat boosts: button name "h", "s" or "j".
struct Boost {
  char kind;
  double step;
  int32_t price;
  double cap;
  int steps;  // to the cap
};
const Boost* BoostOf(char kind);
inline const std::vector<char> kBoosts = {'h', 's', 'j'};

// The slot's catalogue list (lowest cost first); empty for an unknown slot.
const std::vector<game::WearPtr>& SlotList(const std::string& slot);
// The item of that name in the slot's own list, or none.
game::WearPtr FindInSlot(const std::string& slot, const std::string& name);
// The worn-item field of a slot ("leg" is myLegs); null for an unknown slot.
std::string* WornField(game::Body& hero, const std::string& slot);
const std::string* WornField(const game::Body& hero, const std::string& slot);
// True when the hero wears an item of that name in any slot.
bool IsWorn(const game::Body& hero, const std::string& name);

// An item's cost as the shop counts it: a negative cost is 0.
int64_t CostOf(const game::Wear& item);
// The trade-in credit of the item worn in the slot: 85% of its cost, truncated; 0 when the
// slot's list lacks it.
int64_t Credit(const game::Body& hero, const std::string& slot);
// The price of an item of the slot after the trade-in (below zero when cheaper than the credit).
int64_t Price(const game::Body& hero, const std::string& slot, const game::Wear& item);
// Whether the coins buy the item: it is in the slot's list, not worn, and coins - price >= 0.
bool CanBuyWear(const game::Body& hero, const std::string& slot, const std::string& item, int64_t coins);

// The boost's value on the hero and the steps bought so far (rounded to the nearest step, so
// that sums of 0.1 count right).
double BoostValue(const game::Body& hero, char kind);
int BoostSteps(const game::Body& hero, char kind);
bool CanBuyBoost(const game::Body& hero, char kind, int64_t coins);

enum class Outcome {
  Bought,
  Refused,     // not for sale at these coins: nothing changed
  SaveFailed,  // a file could not be written: coins, hero and files are as they were
};

// The purchases, paid from PlayerData::SCORE. The hero file is written first, then the profile,
// each atomically; when either fails, the old hero file, the coins and the hero come back.
Outcome BuyWear(game::Body& hero, const std::string& slot, const std::string& item);
Outcome BuyBoost(game::Body& hero, char kind);

}  // namespace shop
