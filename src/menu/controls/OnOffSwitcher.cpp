/*
 * Pairs a label with a picture that mirrors a boolean. Touches and keys both go through Toggle,
 * which flips the state, swaps the picture and then reports the new value; the initial state is
 * not reported.
 */
#include "menu/controls/OnOffSwitcher.h"

#include "menu/StGUI.h"
#include "menu/controls/GuiTextFild.h"
#include "shell/Lang.h"

namespace {
engine::TexturePtr SwitchPicture(bool on) {
  return StGUI::atlas ? StGUI::atlas->GetTexture(on ? "icon-switcherON_00" : "icon-switcherOFF_00") : nullptr;
}
}  // namespace

OnOffSwitcher::OnOffSwitcher(float width, const std::string& key, OnChange onchange, bool initial)
    : state(initial), onchange_(std::move(onchange)) {
  switch_ = engine::Image::Create(SwitchPicture(state));
  // At width 100 with a switch 16 wide, the switch sits at 84 and the text gets the 84 before it.
  switch_->x = width - switch_->Width();
  auto text = std::make_shared<GuiTextFild>(width - switch_->Width(), Lang::GS(key), switch_->Height());
  text->hAlign = engine::Align::Left;
  text->touchable = false;
  AddChild(text);
  AddChild(switch_);
  switch_
      ->OnTouch([this](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) Toggle();
      })
      .Detach();  // the switch picture is the control's own child
  AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event&) {
    switch_->RemoveEventListeners();
  }).Detach();
}

void OnOffSwitcher::Toggle() {
  state = !state;
  switch_->SetTexture(SwitchPicture(state));
  if (onchange_) {
    // Calls a copy, so the function stays alive even if it disposes this control.
    OnChange fn = onchange_;
    fn(state);
  }
}

void OnOffSwitcher::KAinput(const std::string& action) {
  // Left and right both flip the state; neither stands for a fixed on or off.
  if (action == "enter" || action == "left" || action == "right") Toggle();
}
