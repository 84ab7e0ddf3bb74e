#pragma once
// A game controller as action keys: each control has a name ("button_16", "axis_0_pos"), the
// profile's pad binding list binds names to the actions, and a bound name sends its action's key
// through the key dispatch, so a pad works exactly like the keyboard.
#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"

class GamepadInput {
 public:
  std::string key_up, key_down, key_left, key_right, key_fire, key_jump, key_hero, key_pause;
  static inline const std::vector<std::string> oder = {"up",   "down", "left", "right",
                                                       "fire", "jump", "hero", "pause"};
  static constexpr double pulse = 0.5;
  // When set, receives every control change (name without direction, value, axis) instead.
  std::function<void(const std::string& name, double value, bool axis)> OnFunction;

  // Listens to the controls of the controllers present now and reads the bindings.
  GamepadInput();
  ~GamepadInput();
  GamepadInput(const GamepadInput&) = delete;
  GamepadInput& operator=(const GamepadInput&) = delete;

  void ReadKeys();
  void OnControl(const engine::ControlEvent& e);

 private:
  void Send(const std::string& name, bool pressed);
  engine::ListenerId listener_ = 0;
};
