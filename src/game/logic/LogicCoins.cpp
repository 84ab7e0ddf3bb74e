/*
 * Keeps the level's pick-ups from drop to removal. AddCoin settles the kind and worth and draws
 * the clip; Frame then expires each coin, gives it to a touching player or lets it rise. A taken
 * coin pays its reward before its clip goes. Entries leave the list only after the loop, so coins
 * dropped meanwhile are kept for the next frame.
 */
#include "game/logic/LogicCoins.h"

#include <algorithm>
#include <cmath>

#include "engine/Display.h"
#include "game/fx/AsFx.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "game/logic/LogicPlayer.h"
#include "game/stage/StGame.h"
#include "shell/PlayerData.h"
#include "shell/Rnd.h"
#include "shell/Stereo.h"

namespace game {

Coin::Coin(double x0, double y0, std::string type0, int price0) : type(std::move(type0)), price(price0) {
  x = x0;
  y = y0;
  w = 17;
  h = 5;
  sprite = "fx_coin";
  // An end time on the Logic::TIME clock, so nothing has to be counted down per coin.
  time = Logic::TIME + kLife;
}

void LogicCoins::AddCoin(double x, double y, const std::string& type, int price) {
  std::string kind = type;
  if (kind.empty()) {
    if (Logic::seed > 0.3) {
      kind = "Coin";
    } else {
      static const std::string kSpecial[] = {HEALTH, "Gold", WEAPON};
      // A draw of 0.5 gives index 1, "Gold"; the cap keeps a draw of 1 inside the array.
      kind = kSpecial[std::min(2, static_cast<int>(shell::Rnd() * 3))];
    }
  }
  // Applies to a requested weapon box as well as a drawn one.
  if (kind == WEAPON && !::PlayerData::BONUS_WEAPON) kind = "Coin";
  // A price below 10 would be worth nothing: every coin is worth at least one point.
  const int worth = std::clamp(price / 10, 1, 50);
  auto coin = std::make_shared<Coin>(x, y, kind, worth);
  coin->sprite = "fx_coin" + kind + "_";
  coin->mc = StGame::DrawMC(coin->sprite, 12, 6, 8.5, 2.5);
  if (coin->mc) {
    coin->mc->x = static_cast<float>(x);
    coin->mc->y = static_cast<float>(y);
  }
  COINS.push_back(std::move(coin));
}

void LogicCoins::Remove(Coin& coin, const std::string& effect) {
  StGame::DeleteMC_manual(std::dynamic_pointer_cast<engine::FrameClip>(coin.mc));
  coin.mc = nullptr;
  AsFx::AddSpriteFx(effect, coin.x, coin.y);
}

// Only a plain coin pays its own price; gold is a flat 100.
void LogicCoins::Take(Coin& coin) {
  if (coin.type == WEAPON) {
    LogicBodys::SetNewWeapon();
    ::Stereo::CustomHit("coingun", coin.x, coin.y);
  } else if (coin.type == HEALTH) {
    LogicPlayer::CoinHealth();
    if (Logic::PLAYER) Logic::PLAYER->body_in_fire = 0;
    ::Stereo::CustomHit("coinhealth", coin.x, coin.y);
  } else if (coin.type == "Gold") {
    Logic::score(100);
    ::Stereo::CustomHit("coingold", coin.x, coin.y);
  } else {
    Logic::score(coin.price);
    ::Stereo::CustomHit("coinregular", coin.x, coin.y);
  }
}

void LogicCoins::Frame() {
  const size_t n = COINS.size();
  std::vector<char> gone(n, 0);
  for (size_t i = 0; i < n; ++i) {
    CoinPtr coin = COINS[i];
    if (coin->time <= Logic::TIME) {
      Remove(*coin, "cointOut");
      gone[i] = 1;
      continue;
    }
    const BodyPtr& player = Logic::PLAYER;
    // The margins are half the coin's 17 by 5 box: a player 20 wide touches it at less than 18.5
    // pixels across.
    if (player && std::abs(player->x - coin->x) < 8.5 + player->width / 2 &&
        std::abs(player->y - coin->y) < 2.5 + player->height / 2) {
      Take(*coin);
      Remove(*coin, "coinWin");
      gone[i] = 1;
      continue;
    }
    coin->y -= 0.1;
    if (coin->mc) coin->mc->y = static_cast<float>(coin->y);
  }
  size_t keep = 0;
  // Closes the gaps in drop order; indexes from n on were added during the loop and have no mark.
  for (size_t i = 0; i < COINS.size(); ++i)
    if (i >= n || !gone[i]) COINS[keep++] = std::move(COINS[i]);
  COINS.resize(keep);
}

void LogicCoins::Clear() {
  for (auto& c : COINS) StGame::DeleteMC_manual(std::dynamic_pointer_cast<engine::FrameClip>(c->mc));
  COINS.clear();
}

}  // namespace game
