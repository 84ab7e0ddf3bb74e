#include "shell/KBControl.h"

#include "engine/Engine.h"
#include "shell/GamepadInput.h"
#include "shell/PlayerData.h"

namespace {
engine::ListenerId g_keyListener = 0, g_padListener = 0;
}  // namespace

const std::vector<uint32_t>& KBControl::DefaultKeys() {
  static const std::vector<uint32_t> keys = {87, 83, 65, 68, 32, 70, 69};
  return keys;
}

void KBControl::InstallKeys(const std::vector<uint32_t>& keys) {
  act_up = keys[0];
  act_down = keys[1];
  act_left = keys[2];
  act_right = keys[3];
  act_jump = keys[4];
  act_fire = keys[5];
  act_hero = keys[6];
  act_pause = 27;
}

void KBControl::Listen() {
  if (!engine::Installed()) return;
  engine::Input& input = engine::Get().input;
  // Once per engine: a new engine (a test's, a restart's) gets its listeners again.
  if (listening_ && listeningOn_ == &input && input.keys.Has(g_keyListener)) return;
  listening_ = true;
  listeningOn_ = &input;
  g_keyListener = input.keys.Add([](const engine::KeyEvent& e) {
    uint32_t code = e.code;
    if (code == engine::key::Escape || code == engine::key::AndroidBack || code == engine::key::AndroidMenu) {
      e.preventDefault = true;  // the back key must not leave the application
      code = act_pause;
    }
    DirectInput(code, e.down);
  });
  if (!input.controllersSupported) return;
  g_padListener = input.controllerAdded.Add([](const engine::ControllerAdded&) {
    if (GamePadInput) return;
    GamePadInput = std::make_shared<GamepadInput>();
    // Only the controllers of this moment are used; later ones are ignored.
    engine::Get().input.controllerAdded.Remove(g_padListener);
  });
}

void KBControl::SetBasic(bool gameMode) {
  Listen();
  auto& list = PlayerData::KeyBoardInput;
  if (list.size() != 7) {
    list = DefaultKeys();
    PlayerData::Save();
  }
  InstallKeys(list);
  game = gameMode;
}

void KBControl::DirectInput(uint32_t code, bool down) {
  if (!active) return;
  if (game) {
    if (gameInput) gameInput(code, down);
    return;
  }
  if (down && menuInput) MenuDispatch(code);
}

void KBControl::MenuDispatch(uint32_t code) {
  // The first match wins, in this order, so a key bound twice acts once.
  const std::pair<uint32_t, const char*> order[] = {
      {act_up, "up"},     {act_down, "down"},   {act_fire, "enter"}, {act_jump, "enter"},
      {act_left, "left"}, {act_right, "right"}, {act_pause, "back"}};
  for (const auto& [key, action] : order) {
    if (code != key) continue;
    std::function<void(const std::string&)> fn = menuInput;  // the call may clear the hook
    fn(action);
    return;
  }
}

void KBControl::Reset() {
  InstallKeys(DefaultKeys());
  active = false;
  game = false;
  menuInput = nullptr;
  gameInput = nullptr;
  GamePadInput.reset();
  if (listening_ && engine::Installed() && listeningOn_ == &engine::Get().input) {
    engine::Get().input.keys.Remove(g_keyListener);
    engine::Get().input.controllerAdded.Remove(g_padListener);
  }
  listening_ = false;
  listeningOn_ = nullptr;
}
