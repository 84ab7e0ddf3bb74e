#pragma once
// The player's counters of the level and its health bar.
#include <cstdint>

namespace game {

class LogicPlayer {
 public:
  static inline int32_t maxHealth = 0;  // the player's health at its creation
  static inline double currHealth = 1;  // health / maxHealth
  static inline int32_t RageTime = 0;   // frames in the fury form
  static inline int32_t Shoots = 0;
  static inline int32_t Kills = 0;

  static void Reset();
  static void UpdateHealthUi();
  static void CoinHealth();
};

}  // namespace game
