/*
 * Turns controller events into key codes: the constructor loads the bindings and subscribes
 * OnControl, which lower-cases the control's name, adds a direction for an axis and lets Send pass
 * the bound code to KBControl::DirectInput.
 */
#include "shell/GamepadInput.h"

#include <cmath>

#include "engine/Engine.h"
#include "shell/KBControl.h"
#include "shell/PlayerData.h"
#include "shell/TextUtil.h"

GamepadInput::GamepadInput() {
  ReadKeys();
  if (engine::Installed())
    listener_ = engine::Get().input.controls.Add([this](const engine::ControlEvent& e) { OnControl(e); });
}

GamepadInput::~GamepadInput() {
  if (listener_ && engine::Installed()) engine::Get().input.controls.Remove(listener_);
}

void GamepadInput::ReadKeys() {
  std::string* fields[] = {&key_up,   &key_down, &key_left, &key_right,
                           &key_fire, &key_jump, &key_hero, &key_pause};
  // The fallback replaces the list as a whole, unless the profile holds exactly eight names; their
  // order must match the fields above.
  const std::vector<std::string>& keys =
      PlayerData::PADKEYS.size() == 8 ? PlayerData::PADKEYS : PlayerData::DefaultPadKeys();
  for (size_t i = 0; i < 8; ++i) *fields[i] = i < keys.size() ? keys[i] : "";
}

void GamepadInput::OnControl(const engine::ControlEvent& e) {
  std::string name = shell::ToLower(e.id);
  bool axis = e.minValue != 0;
  if (OnFunction) {
    OnFunction(name, e.value, axis);
    return;
  }
  if (!KBControl::active) return;
  if (axis) {
    bool pressed = std::fabs(e.value) > pulse;
    // The opposite direction is released first: 0.7 releases _neg and presses _pos, while 0.2
    // releases both.
    Send(name + (e.value > 0 ? "_neg" : "_pos"), false);
    Send(name + (e.value > 0 ? "_pos" : "_neg"), pressed);
  } else {
    Send(name, e.value > 0);
  }
}

void GamepadInput::Send(const std::string& name, bool pressed) {
  const std::pair<const std::string*, uint32_t> bound[] = {
      {&key_up, KBControl::act_up},       {&key_down, KBControl::act_down},  {&key_left, KBControl::act_left},
      {&key_right, KBControl::act_right}, {&key_fire, KBControl::act_fire},  {&key_jump, KBControl::act_jump},
      {&key_hero, KBControl::act_hero},   {&key_pause, KBControl::act_pause}};
  for (const auto& [key, code] : bound) {
    // The first match wins, so a name bound to two actions drives only the earlier one.
    if (*key != name) continue;
    KBControl::DirectInput(code, pressed);
    return;
  }
}
