/*
 * Lays the text out just beyond the right edge, then queues both slides on the caller's clock at
 * once.
 */
#include "game/gui/PopLine.h"

#include "game/gui/GuiArt.h"
#include "shell/GMS.h"
#include "shell/TextUtil.h"

namespace game {

PopLine::PopLine(const std::string& text) {
  touchable = false;
  const float z = static_cast<float>(GuiZoom());
  const float sw = static_cast<float>(::GMS::screenX), sh = static_cast<float>(::GMS::screenY);
  field = engine::TextField::Create(sw, 19 * z, text, "gorb", 18 * z, 0xFFFFFF);
  field->touchable = false;
  AddChild(field);
  w = sw;
  // A line of 12 characters rests 1.2 seconds.
  d = static_cast<double>(shell::Utf8Length(text)) * 0.1;
  // With the pivot halfway across, x is the line's centre, so a start at 1.5 screen widths puts
  // its left edge on the screen's right edge.
  pivotX = w / 2;
  x = sw + w / 2;
  y = sh / 5;
}

void PopLine::Run(engine::Juggler& clock) {
  const engine::DisplayPtr self = shared_from_this();
  auto in = engine::Tween::Create(self, kSlideSeconds, engine::Ease::EaseOut);
  in->Animate(engine::TweenProperty::X, static_cast<float>(::GMS::screenX / 2));
  auto out = engine::Tween::Create(self, kSlideSeconds, engine::Ease::EaseIn);
  // Both tweens start counting together, so this one waits out the slide in and the rest: 0.3 +
  // 1.2 = 1.5 seconds for 12 characters.
  out->delaySeconds = kSlideSeconds + d;
  out->Animate(engine::TweenProperty::X, -w / 2);
  clock.Add(in);
  clock.Add(out);
}

void PopLine::Stop(engine::Juggler& clock) {
  clock.RemoveTweensOf(this);
}

}  // namespace game
