/*
 * Draws a loading panel whose bar moves by a frame listener until a second listener, started by
 * CloseScreen, counts down and removes it. An active countdown listener is what Closing reports,
 * so KeepOpen cancels a removal simply by ending it.
 */
#include "shell/FlashLoad.h"

#include "engine/Engine.h"
#include "shell/GMS.h"
#include "shell/MenuLook.h"

FlashLoad::FlashLoad() {
  name = NAME;
  engine::Engine& e = engine::Get();
  // The panel covers the whole screen, not just the window.
  engine::Size full = e.platform->DesktopResolution();
  AddChild(engine::Quad::Create(static_cast<float>(full.width), static_cast<float>(full.height),
                                shell::MenuLook::BACKCOLOR));
  float w = static_cast<float>(GMS::screenX);
  float h = static_cast<float>(GMS::screenY);
  // Centres a bar of 5 percent height: with h 600 it is 30 high and starts at 285.
  float y = h / 2 - h * 0.025f;
  auto track = engine::Quad::Create(w, h * 0.05f, shell::MenuLook::BADCOLOR);
  track->y = y;
  AddChild(track);
  bar_ = engine::Quad::Create(w, h * 0.05f, shell::MenuLook::DEFCOLOR);
  bar_->y = y;
  bar_->scaleX = 0;
  AddChild(bar_);
  growListener_ = e.loop.AddFrameListener([this] { Grow(); });
}

FlashLoad::~FlashLoad() = default;  // the handles end the listeners

float FlashLoad::BarScale() const {
  return bar_->scaleX;
}

void FlashLoad::Grow() {
  bar_->scaleX += 0.1f;
  // Ten float steps of 0.1 may end slightly above 1; the margin still lets the full bar show.
  if (bar_->scaleX > 1.0f + 1e-4f) bar_->scaleX = 0;
}

void FlashLoad::CloseScreen() {
  if (Closing()) return;
  bar_->scaleX = 1;
  countdown_ = REMOVAL_FRAMES;
  countdownListener_ = engine::Get().loop.AddFrameListener([this] { CountDown(); });
}

void FlashLoad::KeepOpen() {
  if (!Closing()) return;
  countdownListener_.Reset();
}

void FlashLoad::CountDown() {
  if (--countdown_ > 0) return;
  auto self = weak_from_this().lock();  // removal may release the last reference
  StopListeners();
  RemoveFromParent(true);
}

void FlashLoad::StopListeners() {
  growListener_.Reset();
  countdownListener_.Reset();
}
