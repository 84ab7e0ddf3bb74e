/*
 * Turns the player's health into a share of maxHealth for the health bar and clears the level's
 * counters.
 */
#include "game/logic/LogicPlayer.h"

#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"

namespace game {

void LogicPlayer::Reset() {
  RageTime = Shoots = Kills = 0;
}

// Without a player the bar shows 0 and currHealth keeps its last value.
void LogicPlayer::UpdateHealthUi() {
  double shown = 0;
  if (const BodyPtr& p = Logic::PLAYER) {
    currHealth = maxHealth != 0 ? static_cast<double>(p->health) / maxHealth : 0;
    if (p->health > 0) shown = currHealth;
  }
  GameHooks::Call(GameHooks::healthBar, "healthBar", shown);
}

void LogicPlayer::CoinHealth() {
  if (!Logic::PLAYER) return;
  Logic::PLAYER->health = maxHealth;
  UpdateHealthUi();
}

}  // namespace game
