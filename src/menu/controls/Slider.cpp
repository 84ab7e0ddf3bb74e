/*
 * Turns touches and the left and right keys into a fraction of the slider's width. Both paths go
 * through SetTo, which stores the clamped fraction and places the handle, and then Report, which
 * passes the stored value on.
 */
#include "menu/controls/Slider.h"

#include <algorithm>

#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "shell/GMS.h"

Slider::Slider(OnChange onchange, float width) : onchange_(std::move(onchange)), width_(width) {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  handle_ = engine::Image::Create(StGUI::atlas ? StGUI::atlas->GetTexture("icon-sliderBar_00") : nullptr);
  handle_->scaleX = handle_->scaleY = unit;
  handle_->color = GUI::DEFCOLOR;
  handle_->touchable = false;
  const float hw = handle_->Width(), hh = handle_->Height();
  // The track spans what the handle's centre can reach: at width 200 with a handle of 20 it is 180
  // long and starts at 10.
  track_ = engine::Quad::Create(std::max(0.f, width - hw), unit, GUI::BADCOLOR);
  track_->x = (width - track_->Width()) / 2;
  track_->y = (hh - unit) / 2;
  track_->touchable = false;
  area_ = engine::Quad::Create(width, hh, 0);
  area_->alpha = 0;
  AddChild(track_);
  AddChild(handle_);
  AddChild(area_);
  area_
      ->OnTouch([this](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Hover) return;
        if (e.phase == engine::TouchPhase::Began) dragging_ = true;
        // A move counts only after a press that began here.
        if (!dragging_) return;
        SetTo((e.Location(this).x) / width_);
        if (e.phase == engine::TouchPhase::Ended) dragging_ = false;
        Report();
      })
      .Detach();  // the touch area is the slider's own child
  AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event&) {
    area_->RemoveEventListeners();
  }).Detach();
}

void Slider::SetTo(double f) {
  fraction = std::clamp(f, 0.0, 1.0);
  handle_->x = static_cast<float>((width_ - handle_->Width()) * fraction);
}

void Slider::Report() {
  if (!onchange_) return;
  // The copy keeps the function alive if the call destroys this slider.
  OnChange fn = onchange_;
  fn(fraction);
}

void Slider::KAinput(const std::string& action) {
  if (action == "left") {
    SetTo(fraction - 0.05);
    Report();
  } else if (action == "right") {
    SetTo(fraction + 0.05);
    Report();
  }
}
