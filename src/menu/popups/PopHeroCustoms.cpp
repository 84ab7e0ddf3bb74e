/*
 * Stacks two labelled sliders and a switch down the content area, each placed below the one
 * before. A moved slider rewrites its own label and reports the new limit through the change
 * function, whereas the switch writes straight to the body.
 */
#include "menu/popups/PopHeroCustoms.h"

#include <algorithm>
#include <cmath>

#include "menu/GUI.h"
#include "menu/controls/OnOffSwitcher.h"
#include "menu/controls/Slider.h"
#include "shell/GMS.h"
#include "shell/Lang.h"

namespace {
// Rounds to whole percent, so 0.256 is shown as 26%.
std::string LimitText(const std::string& key, double fraction) {
  return Lang::GS(key) + ": " + std::to_string(static_cast<long>(std::lround(fraction * 100))) + "%";
}
}  // namespace

void PopHeroCustoms::FirstFunction() {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  float y = saverec.y;
  const float x = saverec.x + unit;
  auto place = [&](const engine::DisplayPtr& item) {
    item->x = x;
    item->y = y;
    AddChild(item);
    y = item->y + item->Height() + unit;
  };
  auto limit = [&](const std::string& key, const std::string& what, double value,
                   std::shared_ptr<engine::TextField>& text, std::shared_ptr<Slider>& slider) {
    text = engine::TextField::Create(saverec.width - 2 * unit, 8 * unit, LimitText(key, value), "pixo",
                                     8 * unit, GUI::DEFCOLOR);
    text->hAlign = engine::Align::Left;
    place(text);
    // The slider's handler uses the label through a plain pointer; the pop-up's own member keeps
    // the label alive.
    engine::TextField* shown = text.get();
    Change change = change_;
    slider = std::make_shared<Slider>(
        [shown, key, what, change](double fraction) {
          // Never below a tenth; the handle stays where it was put.
          const double f = std::max(fraction, MINLIMIT);
          // A handle at 0.04 shows 10% and reports 0.1.
          shown->SetText(LimitText(key, f));
          if (change) change(f, what);
        },
        saverec.width - 2 * unit);
    slider->SetTo(value);
    place(slider);
  };
  // Without a body both sliders start at 100%.
  const double speed = body_ ? body_->mySpeedLimit : 1, jump = body_ ? body_->myJumpLimit : 1;
  limit("hcs.speed", "speed", speed, speedText_, speed_);
  limit("hcs.jump", "jump", jump, jumpText_, jump_);
  game::Body* body = body_.get();
  // The width is given in menu units, because the scale set below multiplies it by the unit again.
  fly_ = std::make_shared<OnOffSwitcher>(
      0.9f * saverec.width / unit, "hcs.fly",
      [body](bool on) {
        if (body) body->myCanFly = on ? 1 : 0;
      },
      body_ && body_->myCanFly != 0);
  fly_->scaleX = fly_->scaleY = unit;
  fly_->x = panelRect.x + panelRect.width / 2 - fly_->Width() / 2;
  fly_->y = y;
  AddChild(fly_);
}
