#pragma once
// The pick-ups of a level: coins, health, gold and weapon boxes that slain enemies and broken
// tiles drop, taken by the player's touch or gone after 500 frames.
#include <string>
#include <vector>

#include "game/logic/ProtoBody.h"

namespace game {

class LogicCoins {
 public:
  static inline const std::string HEALTH = "Health";
  static inline const std::string WEAPON = "Weapon";
  static inline std::vector<CoinPtr> COINS;  // in drop order

  // Drops a pick-up. An untyped one is a "Coin" when the frame's shared draw is above 0.3, else
  // a special one; its price is a tenth of `price`, at least 1 and at most 50.
  static void AddCoin(double x, double y, const std::string& type = "", int price = 1);
  // One pass: every pick-up present at its start expires, is taken, or rises 0.1 pixel.
  static void Frame();
  static void Clear();

 private:
  static void Remove(Coin& coin, const std::string& effect);
  static void Take(Coin& coin);
};

}  // namespace game
