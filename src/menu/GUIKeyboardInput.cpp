/*
 * Keeps the list of controls that keys can reach and moves a blinking focus over it. InitScreen
 * fills the list by a depth-first walk of the display tree, KI moves the focus or hands the action
 * to the focused control, and a frame listener swaps the blinking part between two alphas.
 * SWITCH_SCREEN puts the alpha back, empties the list and stops the listener.
 */
#include "menu/GUIKeyboardInput.h"

#include "engine/Engine.h"
#include "menu/KeyTarget.h"
#include "menu/StGUI.h"

GUIKeyboardInput::~GUIKeyboardInput() {
  SWITCH_SCREEN();
}

// An entry's target pointer is part of the same object and owns nothing, so it may be used only
// while this holds.
bool GUIKeyboardInput::Alive(const Entry& e) {
  std::shared_ptr<engine::DisplayObject> o = e.object.lock();
  return o && !o->Disposed() && o->GetStage() != nullptr;
}

void GUIKeyboardInput::Walk(engine::DisplayObject* object) {
  auto* target = dynamic_cast<KeyTarget*>(object);
  if (target) inputs_.push_back({object->shared_from_this(), target});
  if (target && target->KAfinal()) return;
  auto* group = dynamic_cast<engine::Sprite*>(object);
  if (!group || dynamic_cast<engine::Button*>(object)) return;  // a button's parts are not targets
  for (int i = 0; i < group->NumChildren(); ++i) Walk(group->GetChildAt(i));
}

void GUIKeyboardInput::InitScreen(engine::Sprite* root) {
  SWITCH_SCREEN();
  blinkTime = engine::Loop::kFrameRate / 8;
  if (!root) root = StGUI::STAGE.get();
  if (!root) return;
  for (int i = 0; i < root->NumChildren(); ++i) Walk(root->GetChildAt(i));
  if (inputs_.empty()) {
    SWITCH_SCREEN();
    return;
  }
  active = true;
  if (engine::Installed()) blinkListener_ = engine::Get().loop.AddFrameListener([this] { Blink(); });
}

void GUIKeyboardInput::RestoreBlink() {
  if (std::shared_ptr<engine::DisplayObject> b = blinkObject_.lock()) b->alpha = firstAlpha;
  blinkObject_.reset();
}

void GUIKeyboardInput::SWITCH_SCREEN() {
  RestoreBlink();
  inputs_.clear();
  ct_ = -1;
  blinkListener_.Reset();
  active = false;
}

void GUIKeyboardInput::Step(int step) {
  RestoreBlink();
  const int n = static_cast<int>(inputs_.size());
  // With no focus yet, either direction starts at the first control. From index 0 of 3, a step of
  // -1 gives -1, which wraps to 2.
  int next = (ct_ < 0 || n == 1) ? 0 : ct_ + step;
  // Controls that left the stage are passed over in the direction of the step.
  for (int tries = 0; tries < n; ++tries) {
    if (next < 0) next = n - 1;
    if (next >= n) next = 0;
    if (Alive(inputs_[next])) break;
    next += step;
  }
  // The loop can end just after stepping past either end, so the index is wrapped once more before
  // the last check.
  if (next < 0) next = n - 1;
  if (next >= n) next = 0;
  if (!Alive(inputs_[next])) {
    ct_ = -1;
    return;
  }
  ct_ = next;
  std::shared_ptr<engine::DisplayObject> control = inputs_[next].object.lock();
  engine::DisplayObject* part = inputs_[next].target->KAblinker();
  blinkObject_ = part ? part->shared_from_this() : control;
  firstAlpha = blinkObject_.lock()->alpha;
  // A part with alpha 0 blinks up to 0.3, since half of 0 would show nothing; alpha 1 blinks down
  // to 0.5.
  secondAlpha = firstAlpha == 0 ? 0.3f : firstAlpha / 2;
}

void GUIKeyboardInput::KI(const std::string& action) {
  if (!active) return;
  if (action == "up") {
    Step(-1);
  } else if (action == "down") {
    Step(1);
  } else if (action == "enter" || action == "left" || action == "right") {
    if (ct_ < 0 || !Alive(inputs_[ct_])) return;
    // Hold the control: its input may navigate away and dispose it.
    std::shared_ptr<engine::DisplayObject> keep = inputs_[ct_].object.lock();
    inputs_[ct_].target->KAinput(action);
  }
}

void GUIKeyboardInput::Blink() {
  if (!active) return;
  std::shared_ptr<engine::DisplayObject> b = blinkObject_.lock();
  // The counter has to fall below 0 before a swap: set to 8, it takes nine frames to reach -1 and
  // the tenth swaps.
  if (ct_ >= 0 && b && blinkCurrent < 0) {
    blinkCurrent = blinkTime;
    b->alpha = b->alpha == firstAlpha ? secondAlpha : firstAlpha;
  } else {
    --blinkCurrent;
  }
}

std::vector<engine::DisplayObject*> GUIKeyboardInput::Inputs() const {
  std::vector<engine::DisplayObject*> out;
  for (const Entry& e : inputs_)
    if (Alive(e)) out.push_back(e.object.lock().get());
  return out;
}

engine::DisplayObject* GUIKeyboardInput::Focused() const {
  if (ct_ < 0 || !Alive(inputs_[ct_])) return nullptr;
  return inputs_[ct_].object.lock().get();
}
