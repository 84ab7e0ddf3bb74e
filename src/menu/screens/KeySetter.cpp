/*
 * Two screens that rebind actions, one from key releases and one from controller changes. In both,
 * the list of inputs taken so far drives the capture: its length is the index of the row waiting
 * for input, and a full list is what writes the bindings and saves them. Both may place a handler
 * in the controller's OnFunction, which they have to clear again when they are done. Their frame
 * listeners and handlers hold a bare pointer to the screen, so Clean must release them.
 */
#include "menu/screens/KeySetter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "menu/GUI.h"
#include "menu/GUIKeyboardInput.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Lang.h"
#include "shell/PlayerData.h"

namespace {

constexpr float kRowHeight = 8;
// The Guide button belongs to the system: it never binds an action.
constexpr const char* kGuide = "button_10";

float Unit() {
  return static_cast<float>(GMS::GUI_SCALE);
}

// Returns the address of the setting, so the same lookup serves to show a key and to overwrite it.
// An unknown action gives null, which callers check.
uint32_t* ActionKey(const std::string& action) {
  if (action == "act_up") return &KBControl::act_up;
  if (action == "act_down") return &KBControl::act_down;
  if (action == "act_left") return &KBControl::act_left;
  if (action == "act_right") return &KBControl::act_right;
  if (action == "act_fire") return &KBControl::act_fire;
  if (action == "act_jump") return &KBControl::act_jump;
  if (action == "act_hero") return &KBControl::act_hero;
  return nullptr;
}

// The list must follow the order of GamepadInput::oder, because the constructor pairs the two by
// index. Without a controller the saved list is cut or filled with empty strings to that length,
// so the index stays in range.
std::vector<std::string> PadBindings() {
  if (GamepadInput* pad = KBControl::GamePadInput.get())
    return {pad->key_up,   pad->key_down, pad->key_left, pad->key_right,
            pad->key_fire, pad->key_jump, pad->key_hero, pad->key_pause};
  std::vector<std::string> list = PlayerData::PADKEYS;
  list.resize(GamepadInput::oder.size());
  return list;
}

// "0.8", "-1": a control's value on the monitor line.
std::string ValueText(double v) {
  char buf[32];
  // Two decimals guarantee a point, so the trimming stops there and never eats zeros of the whole
  // part: "0.80" becomes "0.8" and "10.00" becomes "10". A tiny negative such as -0.001 ends as
  // "-0" and is shown as "0".
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// Navigation asked for from inside an input handler of the screen it replaces runs after it.
void AfterDispatch(std::function<void()> fn) {
  if (engine::Installed()) engine::Get().loop.Post(std::move(fn));
}

}  // namespace

// ---------------------------------------------------------------- rows

BindRow::BindRow(const std::string& action, float labelWidth, const std::string& binding) {
  name = action;
  auto label = engine::TextField::Create(labelWidth, kRowHeight, Lang::GS(action), "pixo", 8, GUI::BADCOLOR);
  label->hAlign = engine::Align::Right;
  label->name = "label";
  AddChild(label);
  // Wide enough for the longest control id ("axis_5_neg").
  binding_ = engine::TextField::Create(60, kRowHeight, binding, "pixo", 8, GUI::DEFCOLOR);
  binding_->hAlign = engine::Align::Left;
  binding_->name = "binding";
  binding_->x = labelWidth + 1;
  AddChild(binding_);
}

void BindRow::Blinker() {
  alpha = 1;
  if (!engine::Installed()) return;
  // Comparing with 1 exactly is sound here, as both 1 and 0.5 are exact in a float.
  blink_ = engine::Get().loop.SetInterval(100, [this](int) { alpha = alpha == 1 ? 0.5f : 1; });
}

void BindRow::CleanBlink() {
  blink_.Reset();
  // The timer may stop on the half-faded beat, so the opacity is put back by hand.
  alpha = 1;
}

void BindRow::SetText(const std::string& text) {
  binding_->SetText(text);
  CleanBlink();
}

const std::string& BindRow::Binding() const {
  return binding_->Text();
}

std::string KeyPart::KeyName(uint32_t code) {
  auto it = KeyboardInGameValid::CharsAndNames.find(code);
  return it == KeyboardInGameValid::CharsAndNames.end() ? "?" : Lang::GS(it->second);
}

// The base starts with an empty binding and the key's name is filled in afterwards; an action
// without a key setting shows "?".
KeyPart::KeyPart(const std::string& action) : BindRow(action, 40, "") {
  const uint32_t* code = ActionKey(action);
  SetText(code ? KeyName(*code) : "?");
}

PadKey::PadKey(const std::string& action, const std::string& id) : BindRow(action, 60, id) {}

// ---------------------------------------------------------------- keys

const std::vector<std::string>& KeySetter::Order() {
  static const std::vector<std::string> order = {"act_up",   "act_down", "act_left", "act_right",
                                                 "act_fire", "act_jump", "act_hero"};
  return order;
}

KeySetter::KeySetter() : GUIScreenBasic(true) {
  name = "keysetter";
  // Runs before the rows are built, since each one looks up its key's name in KeyboardInGameValid.
  // Clean makes the matching call.
  KeyboardInGameValid::Make();
  for (const std::string& action : Order()) {
    auto row = std::make_shared<KeyPart>(action);
    rows_.push_back(row);
    Place(row);
  }
  auto set = ButtonGUI::Create("settings.cntkeys.set", "XXX", "", "", 0, [this](const std::string&) {
    if (!capturing_) StartCapture();
  });
  auto back = ButtonGUI::Create("menu.back", "XXX", "", "", 0, [this](const std::string&) {
    if (capturing_) return;
    PlayerData::Save();
    GUI::NavigateTo("settings.cntrl");
  });
  buttons_ = {set, back};
  Place(set);
  Place(back);
  Center();
  ListernerX();
}

// Hidden buttons stay in the stack and merely turn transparent and dead to input, so the layout
// does not shift during a capture.
void KeySetter::ShowButtons(bool show) {
  for (auto& b : buttons_) {
    b->alpha = show ? 1 : 0;
    b->enabled = show;
    b->touchable = show;
  }
}

void KeySetter::StartCapture() {
  capturing_ = true;
  taken_.clear();
  pressed_.clear();
  // The focus navigator rests: nothing but the pause keys reaches the menu now, and no hidden
  // button takes Enter.
  if (GUI::KEYER) GUI::KEYER->SWITCH_SCREEN();
  ShowButtons(false);
  // This empties the display alone: the old keys stay in KBControl until Finish, so leaving
  // halfway loses nothing. It also stops any blinking, so it must come before the first row's
  // Blinker.
  for (auto& row : rows_) row->SetText("");
  rows_.front()->Blinker();
  MutePad();
  if (engine::Installed()) {
    keys_ = engine::Get().input.keys.Add([this](const engine::KeyEvent& e) { OnKey(e); });
    // A controller connected during the capture is muted too.
    frame_ = engine::Get().loop.AddFrameListener([this] { MutePad(); });
  }
}

// An empty handler swallows the controller's input. It is set only where none is present, so the
// call can repeat every frame and still catch a controller that appears later.
void KeySetter::MutePad() {
  // The controller has nothing to say during a key capture, not even pause.
  if (KBControl::GamePadInput && !KBControl::GamePadInput->OnFunction)
    KBControl::GamePadInput->OnFunction = [](const std::string&, double, bool) {};
}

// A key binds on its release, and only if its press was seen during this capture. With two keys
// held together the release order counts: press A, press B, release B, release A binds B first.
void KeySetter::OnKey(const engine::KeyEvent& e) {
  if (!capturing_) return;
  if (e.down) {
    pressed_.insert(e.code);
    return;
  }
  // A key held when the capture began (the one that pressed "set") binds nothing on its release.
  if (!pressed_.erase(e.code)) return;
  // A refused key, invalid or already taken, returns without touching the list, so the same row
  // goes on blinking.
  if (!KeyboardInGameValid::Valid(std::to_string(e.code))) return;
  if (std::find(taken_.begin(), taken_.end(), e.code) != taken_.end()) return;
  const size_t at = taken_.size();
  taken_.push_back(e.code);
  rows_[at]->SetText(KeyPart::KeyName(e.code));
  // The size test also keeps the index in range: after the seventh key there is no next row and
  // the capture ends.
  if (taken_.size() < rows_.size())
    rows_[taken_.size()]->Blinker();
  else
    Finish();
}

// Reached with one key taken per row, and the rows were made from Order, so taken_[i] exists for
// each action. The settings are all written before ReassetKeys and the save.
void KeySetter::Finish() {
  capturing_ = false;
  keys_.Reset();
  frame_.Reset();
  for (size_t i = 0; i < Order().size(); ++i)
    if (uint32_t* key = ActionKey(Order()[i])) *key = taken_[i];
  KBControl::ReassetKeys();
  PlayerData::Save();
  if (KBControl::GamePadInput) KBControl::GamePadInput->OnFunction = nullptr;
  ShowButtons(true);
  // StartCapture put the focus navigator to rest; it takes the screen up again after the buttons
  // are enabled.
  if (GUI::KEYER) GUI::KEYER->InitScreen();
}

void KeySetter::Clean() {
  keys_.Reset();
  frame_.Reset();
  for (auto& row : rows_) row->CleanBlink();
  // Outside a capture this screen has set no handler, so OnFunction is cleared only when the
  // player leaves in the middle of one.
  if (capturing_ && KBControl::GamePadInput) KBControl::GamePadInput->OnFunction = nullptr;
  capturing_ = false;
  KeyboardInGameValid::Clean();
}

// ---------------------------------------------------------------- controller

GamePadKeySetter::GamePadKeySetter() : GUIScreenBasic(true) {
  name = "padsetter";
  GUI::backscreen = "menu.settings";
  const std::vector<std::string> bound = PadBindings();
  for (size_t i = 0; i < GamepadInput::oder.size(); ++i) {
    auto row = std::make_shared<PadKey>("act_" + GamepadInput::oder[i], bound[i]);
    rows_.push_back(row);
    Place(row);
  }
  Place(ButtonGUI::Create("settings.cntkeys.set", "XXX", "", "", 0, [this](const std::string&) {
    if (!capturing_) StartCapture();
  }));
  Place(ButtonGUI::Create("menu.back", "XXX"));
  Center();

  // The monitor line and the re-arming bar at the top, outside the centred stack.
  const float u = Unit();
  monitor_ = engine::TextField::Create(static_cast<float>(GMS::screenX), 6 * u, "input", "pixo", 6 * u,
                                       GUI::DEFCOLOR);
  monitor_->name = "monitor";
  monitor_->y = u;
  AddChild(monitor_);
  bar_ = engine::Quad::Create(static_cast<float>(GMS::screenX), u, GUI::DEFCOLOR);
  bar_->name = "bar";
  bar_->y = monitor_->y + monitor_->Height();
  AddChild(bar_);

  if (KBControl::GamePadInput)
    KBControl::GamePadInput->OnFunction = [this](const std::string& id, double value, bool axis) {
      OnPad(id, value, axis);
    };
  if (engine::Installed()) frame_ = engine::Get().loop.AddFrameListener([this] { Frame(); });
  ListernerX();
}

// Unlike the keyboard screen, the rows keep showing their old bindings until each is replaced in
// turn.
void GamePadKeySetter::StartCapture() {
  capturing_ = true;
  list_.clear();
  for (auto& row : rows_) row->CleanBlink();
  rows_.front()->Blinker();
}

// The direction of an axis becomes part of its id: "axis_5" at -0.9 is "axis_5_neg", so the two
// ways of one axis can bind two actions.
void GamePadKeySetter::OnPad(const std::string& control, double value, bool isAxis) {
  const std::string id = isAxis ? control + (value > 0 ? "_pos" : "_neg") : control;
  GamepadInput* pad = KBControl::GamePadInput.get();
  // Values up to and including the threshold are ignored, which drops a released button at 0 and a
  // stick resting near its centre. Without a controller object the threshold is 0.5.
  const double pulse = pad ? pad->pulse : 0.5;
  const bool strong = std::fabs(value) > pulse;
  if (rearming_ || !strong) return;
  monitor_->SetText(id + ": " + ValueText(value));
  if (!capturing_) {
    // Off a capture the bound pause control still leaves, as everywhere in the menu.
    if (pad && id == pad->key_pause)
      AfterDispatch([] {
        // Checked again when the posted call runs, since another screen may be showing by then.
        if (GUI::Running() && GUI::screen == "settings.gamepadinput") GUI::BackScreen();
      });
    return;
  }
  if (id == kGuide || std::find(list_.begin(), list_.end(), id) != list_.end()) return;
  // The length before the push is the index of the waiting row, so the text must be set before the
  // id is added.
  rows_[list_.size()]->SetText(id);
  list_.push_back(id);
  if (isAxis) {
    // A stick pushed slightly off line moves its other axis too, which could bind the next action
    // at once. Input is therefore ignored until Frame ends the pause; a button needs none.
    rearming_ = true;
    counter_ = 0;
    monitor_->SetText("loading...");
  }
  if (list_.size() < rows_.size()) {
    rows_[list_.size()]->Blinker();
    return;
  }
  capturing_ = false;
  PlayerData::PADKEYS = list_;
  PlayerData::Save();
  // Comes after PADKEYS has been replaced, so the controller in use does not read the old list.
  if (pad) pad->ReadKeys();
}

void GamePadKeySetter::Frame() {
  if (!rearming_) return;
  ++counter_;
  const float width = static_cast<float>(GMS::screenX);
  // The bar grows with the counter, half the width at frame 15 and full at 30; the 31st call ends
  // the pause and lets input through again.
  if (counter_ > kRearmFrames) {
    counter_ = 0;
    rearming_ = false;
    bar_->SetSize(width, bar_->Height());
    monitor_->SetText("input");
    return;
  }
  bar_->SetSize(width * static_cast<float>(counter_) / kRearmFrames, bar_->Height());
}

void GamePadKeySetter::Clean() {
  frame_.Reset();
  for (auto& row : rows_) row->CleanBlink();
  if (KBControl::GamePadInput) KBControl::GamePadInput->OnFunction = nullptr;
}
