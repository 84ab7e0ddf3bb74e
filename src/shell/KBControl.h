#pragma once
// The action keys, the input gate and the key dispatch. Key codes follow the Windows virtual-key
// numbering. A game controller reaches the same dispatch through its bound action keys.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GamepadInput;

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
  // The controller mapper, made when the first controller is connected.
  static inline std::shared_ptr<GamepadInput> GamePadInput;

  // The menu's side of the keys: its focus navigator takes "up", "down", "enter", "left" and
  // "right", its back action "back". Set by the menu while its navigator exists.
  static inline std::function<void(const std::string& action)> menuInput;
  // The game's side: every key event in game key mode.
  static inline std::function<void(uint32_t code, bool down)> gameInput;

  // The stored key list, in the order up, down, left, right, jump, fire, hero.
  static const std::vector<uint32_t>& DefaultKeys();

  // Installs the action keys from the profile (the defaults, saved, when its list is not
  // exactly seven keys) and chooses the key mode. The first call starts listening to the keys
  // and to the first controller.
  static void SetBasic(bool gameMode = false);
  // One key event, from the keyboard or a controller.
  static void DirectInput(uint32_t code, bool down);
  static void Reset();

 private:
  static void InstallKeys(const std::vector<uint32_t>& keys);
  static void Listen();
  static void MenuDispatch(uint32_t code);
  static inline bool listening_ = false;
  static inline const void* listeningOn_ = nullptr;
};
