#pragma once
// Keyboard keys and controller controls as the seven player actions plus pause, sent either to
// the menu's keyboard focus (menu key mode) or to the player (game key mode). Key codes follow
// the Windows virtual-key numbering. The menu and the game own their side of the dispatch and
// plug it in through the hooks below; the shell owns the keys, the gate, the pad and the
// developer keys of the menus.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
struct KeyEvent;
struct ControlEvent;
struct ControllerAdded;
}  // namespace engine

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
  // The controller mapper, made when the first controller connects.
  static inline std::unique_ptr<GamepadInput> GamePadInput;

  // The menu's side: whether its keyboard focus exists, and one focus action ("up", "down",
  // "enter", "left", "right") or "back" (close the pop-up or go back).
  static inline std::function<bool()> menuFocus;
  static inline std::function<void(const std::string& action)> menuKey;
  // The menu's developer actions: "headlines", "screenshot", "rebuild" (the screen
  // on show), "firstrun" (open the main screen), "reloadmenu".
  static inline std::function<void(const std::string& action)> menuDeveloper;
  // The game's side: every key event in game key mode.
  static inline std::function<void(uint32_t code, bool down)> gameKey;

  // The stored key list, in the order up, down, left, right, jump, fire, hero.
  static const std::vector<uint32_t>& DefaultKeys();

  // The first call listens to the keys and the first controller; every call installs the action
  // keys from the profile (the defaults, saved, when its list is not exactly seven keys) and
  // chooses the key mode.
  static void SetBasic(bool gameMode = false);
  // The seven action keys back into the profile's list (the caller saves).
  static void ReassetKeys();
  // One key event past the gate, to the menu or the game.
  static void DirectInput(uint32_t code, bool down);
  // A key event of the platform: the pause keys become act_pause, without their default action.
  static void OnKey(const engine::KeyEvent& e);
  static bool IsPauseKey(uint32_t code);

  static void Reset();

 private:
  static void InstallKeys(const std::vector<uint32_t>& keys);
  static void Listen();
  static void OnControllerAdded(const engine::ControllerAdded& e);
  static void MenuDispatch(uint32_t code);
  static void MenuDeveloperKey(uint32_t code);
};

// Controller controls by name ("button_16", "axis_0_pos", "axis_0_neg") through the profile's pad
// bindings onto the action keys.
class GamepadInput {
 public:
  std::string key_up, key_down, key_left, key_right, key_fire, key_jump, key_hero, key_pause;
  static inline const std::vector<std::string> oder = {"up",   "down", "left", "right",
                                                       "fire", "jump", "hero", "pause"};
  double pulse = 0.5;
  // When set, receives every change (name without direction, value, axis) instead of the keys.
  std::function<void(const std::string& name, double value, bool axis)> OnFunction;
  // The controllers in use: those present at the first connection.
  std::set<int> devices;

  // The eight bindings from the profile's pad list, in the order of `oder`.
  void ReadKeys();
  void OnControl(const engine::ControlEvent& e);
  // The action key of a control name, sent pressed or released; a name bound to nothing is dropped.
  void Send(const std::string& name, bool pressed);
};

// The keys the key binding screen accepts, with their upper-case names, between Make and Clean.
class KeyboardInGameValid {
 public:
  static inline std::map<uint32_t, std::string> CharsAndNames;
  static void Make();
  static bool Valid(const std::string& code);
  static void Clean();
  // The platform's named key codes the table is built from.
  static const std::map<std::string, uint32_t>& NamedKeys();
};
