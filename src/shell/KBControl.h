#pragma once
// The action keys and the input gate. Key codes follow the Windows virtual-key numbering.
#include <cstdint>
#include <vector>

class KBControl {
 public:
  static inline uint32_t act_up = 87;     // W
  static inline uint32_t act_down = 83;   // S
  static inline uint32_t act_left = 65;   // A
  static inline uint32_t act_right = 68;  // D
  static inline uint32_t act_jump = 32;   // space
  static inline uint32_t act_fire = 70;   // F
  static inline uint32_t act_hero = 69;   // E
  static inline uint32_t act_pause = 27;  // Escape, never stored
  // Input gate: off during every hand-over until the next mode is ready.
  static inline bool active = false;
  // false: menu key mode; true: game key mode.
  static inline bool game = false;

  // The stored key list, in the order up, down, left, right, jump, fire, hero.
  static const std::vector<uint32_t>& DefaultKeys();

  // Installs the action keys from the profile (the defaults, saved, when its list is not
  // exactly seven keys) and chooses the key mode.
  static void SetBasic(bool gameMode = false);
  static void Reset();

 private:
  static void InstallKeys(const std::vector<uint32_t>& keys);
};
