/*
 * Moves the coins' coordinates directly, at most 0.3 pixels across and 0.4 up or down a call, at
 * any distance.
 */
#include "game/hooks/CoinTaker.h"

#include <cmath>

#include "game/logic/LogicCoins.h"

namespace game {

CoinTaker::CoinTaker(Body& body) {
  for (const CoinPtr& coin : LogicCoins::COINS) {
    const double a = std::atan2(body.y - coin->y, body.x - coin->x);
    coin->x += 0.3 * std::cos(a);
    coin->y += 0.4 * std::sin(a);
  }
}

}  // namespace game
