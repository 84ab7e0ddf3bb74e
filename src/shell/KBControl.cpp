/*
 * Brings keyboard and pad input together in DirectInput, which drops it while inactive, hands
 * presses and releases to gameKey in game mode, and otherwise turns presses into action words for
 * the menu. SetBasic comes first on a mode change: it subscribes through Listen, repairs the
 * stored bindings and installs them as the act_ codes that both paths compare against. The pad
 * object is created when a first controller is found. The last part keeps the table of keys a
 * player may bind.
 */
#include "shell/KBControl.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "shell/Stereo.h"

namespace {

// Remembers which engine input the handles below belong to, so that Listen can tell a new engine
// from a repeated call.
engine::Input* g_listening = nullptr;
engine::InputHandle<engine::KeyEvent> g_keys;
engine::InputHandle<engine::ControllerAdded> g_added;
engine::InputHandle<engine::ControlEvent> g_controls;

std::string Lower(std::string s) {
  // The unsigned char cast matters: std::tolower is undefined for negative values other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

const std::vector<uint32_t>& KBControl::DefaultKeys() {
  // In the order InstallKeys reads: up, down, left, right, jump, fire, hero. By the codes in
  // NamedKeys these are W, S, A, D, SPACE, F and E. Jump precedes fire here, while the pad's list
  // has fire first.
  static const std::vector<uint32_t> keys = {87, 83, 65, 68, 32, 70, 69};
  return keys;
}

// Indexes without checking, so the list needs at least seven entries; SetBasic ensures that. Pause
// is fixed and not part of the list.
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
  // SetBasic runs on each mode change; without this return every change would subscribe again.
  if (g_listening == &input && g_keys.Active()) return;
  g_listening = &input;
  g_keys = input.keys.Add([](const engine::KeyEvent& e) { OnKey(e); });
  g_added.Reset();
  g_controls.Reset();
  if (!input.controllersSupported || GamePadInput) return;
  // Pads connected before the first listener count as connecting now.
  if (!input.connected.empty()) {
    OnControllerAdded(input.connected.front());
    return;
  }
  g_added = input.controllerAdded.Add([](const engine::ControllerAdded& e) { OnControllerAdded(e); });
}

void KBControl::OnControllerAdded(const engine::ControllerAdded& e) {
  if (GamePadInput) return;
  GamePadInput = std::make_unique<GamepadInput>();
  GamePadInput->ReadKeys();
  // Every controller present at this moment is used, none connected later.
  GamePadInput->devices.insert(e.device);
  for (const engine::ControllerAdded& present : engine::Get().input.connected)
    GamePadInput->devices.insert(present.device);
  engine::Input& input = engine::Get().input;
  g_added.Reset();  // its own listener: safe while it runs
  g_controls = input.controls.Add([](const engine::ControlEvent& c) {
    if (GamePadInput) GamePadInput->OnControl(c);
  });
}

void KBControl::SetBasic(bool gameMode) {
  Listen();
  auto& list = PlayerData::KeyBoardInput;
  // Only the length is checked: a list of another size is replaced whole and saved at once, while
  // seven entries are taken as they are.
  if (list.size() != 7) {
    list = DefaultKeys();
    PlayerData::Save();
  }
  InstallKeys(list);
  game = gameMode;
}

void KBControl::ReassetKeys() {
  // The reverse of InstallKeys, so the order must stay the same; nothing is saved here.
  PlayerData::KeyBoardInput = {act_up, act_down, act_left, act_right, act_jump, act_fire, act_hero};
}

bool KBControl::IsPauseKey(uint32_t code) {
  return code == engine::key::Escape || code == engine::key::AndroidBack || code == engine::key::AndroidMenu;
}

void KBControl::OnKey(const engine::KeyEvent& e) {
  uint32_t code = e.code;
  if (IsPauseKey(code)) {
    // Set before DirectInput looks at the active flag, so the platform's own reaction is
    // suppressed even while input is off.
    e.preventDefault = true;
    code = act_pause;
  }
  DirectInput(code, e.down);
}

void KBControl::DirectInput(uint32_t code, bool down) {
  if (!active) return;
  if (game) {
    if (gameKey) gameKey(code, down);
    return;
  }
  // Menus act on presses only, and only while menuFocus is set and returns true.
  if (!down || !menuFocus || !menuFocus()) return;
  MenuDispatch(code);
  if (GMS::DEBUG) MenuDeveloperKey(code);
}

// The first matching action wins: if up and jump share a code, the menu gets "up". The hero key
// has no menu action.
void KBControl::MenuDispatch(uint32_t code) {
  const char* action = nullptr;
  if (code == act_up)
    action = "up";
  else if (code == act_down)
    action = "down";
  else if (code == act_fire || code == act_jump)
    action = "enter";
  else if (code == act_left)
    action = "left";
  else if (code == act_right)
    action = "right";
  else if (code == act_pause)
    action = "back";
  if (action && menuKey) menuKey(action);
}

void KBControl::MenuDeveloperKey(uint32_t code) {
  auto dev = [](const char* what) {
    // Without a menuDeveloper callback the key still traces and changes state, but the menu is not
    // told.
    if (menuDeveloper) menuDeveloper(what);
  };
  switch (code) {
    case 112:
      for (const char* line :
           {"F1 developer keys", "F2 headline maker", "F3 screenshot", "F5 reload sound", "F8 max money",
            "F9 first run", "F10 switch PC/AN", "F11 reload menu", "F12 editor mode"})
        engine::Trace(line);
      break;
    case 113:
      engine::Trace("[headline maker]");
      dev("headlines");
      break;
    case 114:
      engine::Trace("[screenshoot maker]");
      dev("screenshot");
      break;
    case 116:
      engine::Trace("[reload sound]");
      Stereo::InitGameSound();
      break;
    case 119:
      engine::Trace("[maxmoney]");
      PlayerData::SCORE = 1073741823;
      PlayerData::Save();
      dev("rebuild");
      break;
    case 120:
      engine::Trace("[first run]");
      PlayerData::FIRSTRUN = true;
      dev("firstrun");
      break;
    case 121:
      // Any value other than "pc" becomes "pc", so the key toggles between two values.
      GMS::PLATFORM = GMS::PLATFORM == "pc" ? "android" : "pc";
      engine::Trace("[switch PC/AN/IOS version to " + GMS::PLATFORM + "]");
      dev("rebuild");
      break;
    case 122:
      engine::Trace("[reload menu]");
      dev("reloadmenu");
      break;
    case 123:
      GMS::EDITOR = !GMS::EDITOR;
      engine::Trace(std::string("[editor mode ") + (GMS::EDITOR ? "true" : "false") + "]");
      break;
    default:
      break;
  }
}

void KBControl::Reset() {
  // Installs the defaults directly instead of through SetBasic, which would subscribe again and
  // could write the profile.
  InstallKeys(DefaultKeys());
  active = false;
  game = false;
  GamePadInput.reset();
  menuFocus = nullptr;
  menuKey = menuDeveloper = nullptr;
  gameKey = nullptr;
  g_keys.Reset();  // a handle whose engine has gone does nothing
  g_added.Reset();
  g_controls.Reset();
  g_listening = nullptr;
}

// ---------------------------------------------------------------- the pad

void GamepadInput::ReadKeys() {
  std::string* fields[] = {&key_up,   &key_down, &key_left, &key_right,
                           &key_fire, &key_jump, &key_hero, &key_pause};
  const auto& list = PlayerData::PADKEYS;
  // Names missing from a short list become empty, which leaves those actions unbound.
  for (size_t i = 0; i < oder.size(); ++i) *fields[i] = i < list.size() ? list[i] : "";
}

void GamepadInput::OnControl(const engine::ControlEvent& e) {
  if (!devices.count(e.device)) return;  // connected after the first one
  const std::string name = Lower(e.id);
  const bool axis = e.minValue != 0;
  // A set OnFunction takes the event before the active check, so it receives controls even while
  // key input is off.
  if (OnFunction) {
    OnFunction(name, e.value, axis);
    return;
  }
  if (!KBControl::active) return;
  if (axis) {
    const bool pressed = std::fabs(e.value) > pulse;
    // A stick can jump from 0.9 to -0.9 without an event in between. Releasing _pos before
    // pressing _neg keeps the old direction from staying held. The threshold is strict: exactly
    // 0.5 counts as released.
    Send(name + (e.value > 0 ? "_neg" : "_pos"), false);
    Send(name + (e.value > 0 ? "_pos" : "_neg"), pressed);
  } else {
    Send(name, e.value > 0);
  }
}

void GamepadInput::Send(const std::string& name, bool pressed) {
  // An unbound action holds an empty name, which an empty control name would otherwise match.
  if (name.empty()) return;
  // Pointers are enough here, as the code is read only once a name matches. A name bound to both
  // fire and jump sends fire alone.
  const std::pair<const std::string*, const uint32_t*> binds[] = {
      {&key_up, &KBControl::act_up},     {&key_down, &KBControl::act_down},
      {&key_left, &KBControl::act_left}, {&key_right, &KBControl::act_right},
      {&key_fire, &KBControl::act_fire}, {&key_jump, &KBControl::act_jump},
      {&key_hero, &KBControl::act_hero}, {&key_pause, &KBControl::act_pause}};
  for (const auto& [bound, code] : binds)
    if (*bound == name) {
      KBControl::DirectInput(*code, pressed);
      return;
    }
}

// ---------------------------------------------------------------- bindable keys

const std::map<std::string, uint32_t>& KeyboardInGameValid::NamedKeys() {
  static const std::map<std::string, uint32_t> keys = [] {
    std::map<std::string, uint32_t> k;
    for (uint32_t c = 'A'; c <= 'Z'; ++c) k[std::string(1, static_cast<char>(c))] = c;
    k["UP"] = 38;
    k["DOWN"] = 40;
    k["LEFT"] = 37;
    k["RIGHT"] = 39;
    k["CONTROL"] = 17;
    k["ALTERNATE"] = 18;
    k["SHIFT"] = 16;
    k["SPACE"] = 32;
    for (uint32_t d = 0; d <= 9; ++d) {
      // The digit is added to the base code: NUMBER_7 is 55 and NUMPAD_7 is 103.
      k["NUMBER_" + std::to_string(d)] = 48 + d;
      k["NUMPAD_" + std::to_string(d)] = 96 + d;
    }
    k["NUMPAD_MULTIPLY"] = 106;
    k["NUMPAD_ADD"] = 107;
    k["NUMPAD_ENTER"] = 108;
    k["NUMPAD_SUBTRACT"] = 109;
    k["NUMPAD_DECIMAL"] = 110;
    k["NUMPAD_DIVIDE"] = 111;
    k["ENTER"] = 13;
    k["ESCAPE"] = 27;
    k["BACKSPACE"] = 8;
    k["TAB"] = 9;
    return k;
  }();
  return keys;
}

void KeyboardInGameValid::Make() {
  // The names a player may bind, fewer than NamedKeys knows: ENTER, ESCAPE, BACKSPACE, TAB and
  // NUMPAD_ENTER are left out, so Valid refuses their codes.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (char c = 'A'; c <= 'Z'; ++c) n.emplace_back(1, c);
    for (const char* s : {"UP", "DOWN", "LEFT", "RIGHT", "CONTROL", "ALTERNATE", "SHIFT", "SPACE"})
      n.emplace_back(s);
    for (int d = 0; d <= 9; ++d) n.push_back("NUMBER_" + std::to_string(d));
    for (int d = 0; d <= 9; ++d) n.push_back("NUMPAD_" + std::to_string(d));
    for (const char* s : {"NUMPAD_MULTIPLY", "NUMPAD_ADD", "NUMPAD_ENTER", "NUMPAD_SUBTRACT",
                          "NUMPAD_DECIMAL", "NUMPAD_DIVIDE"})
      n.emplace_back(s);
    return n;
  }();
  CharsAndNames.clear();
  const auto& named = NamedKeys();
  for (const std::string& n : names)
    if (auto it = named.find(n); it != named.end()) CharsAndNames[it->second] = n;
}

// Expects Make to have filled the table; before that every code is refused. Afterwards "65" passes
// as A and "13" fails.
bool KeyboardInGameValid::Valid(const std::string& code) {
  // Ten digits at most keep std::stoull from overflowing, and the digit test keeps it from
  // throwing or accepting a sign.
  if (code.empty() || code.size() > 10 ||
      !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const unsigned long long value = std::stoull(code);
  // The range test must precede the cast: 4294967361 would otherwise wrap to 65 and pass as A.
  return value <= UINT32_MAX && CharsAndNames.count(static_cast<uint32_t>(value)) != 0;
}

void KeyboardInGameValid::Clean() {
  // Valid refuses everything from here until Make runs again.
  CharsAndNames.clear();
}
