// Buttons: press on began, Triggered on an end over the button.
#include "engine/Display.h"
#include "engine/Renderer.h"

namespace engine {

Button::Button(TexturePtr up, std::string label, TexturePtr down)
    : up_(std::move(up)), down_(std::move(down)) {
  background_ = Image::Create(up_);
  AddChild(background_);
  Rect box = Box();
  label_ = TextField::Create(box.width, box.height, std::move(label), defaultFontName, defaultFontSize);
  label_->touchable = false;
  AddChild(label_);
  // The handler lives in this object, so `this` is valid whenever it runs.
  OnTouch([this](TouchEvent& e) { HandleTouch(e); }).Detach();  // the button listens to itself
}

void Button::SetUpState(TexturePtr t) {
  up_ = std::move(t);
  if (!pressed_) background_->SetTexture(up_);
}

void Button::SetDownState(TexturePtr t) {
  down_ = std::move(t);
  if (pressed_) background_->SetTexture(down_ ? down_ : up_);
}

Rect Button::Box() const {
  return up_ ? Rect{0, 0, up_->Width(), up_->Height()} : Rect{};
}

DisplayObject* Button::HitTest(Point local) {
  // The button is one touch target: its parts never take touches of their own.
  return Sprite::HitTest(local) ? this : nullptr;
}

void Button::ShowState(bool down) {
  shownDown_ = down;
  background_->SetTexture(down && down_ ? down_ : up_);
}

void Button::Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const {
  if (!visible || disposed_) return;
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  Matrix full = ConcatTo(m);
  if (shownDown_ && scaleWhenDown != 1) {
    Rect box = Box();
    float s = scaleWhenDown, cx = box.width / 2, cy = box.height / 2;
    full = full * Matrix{s, 0, 0, s, cx - cx * s, cy - cy * s};
  }
  RenderChildren(batch, full, a);
}

void Button::HandleTouch(TouchEvent& e) {
  if (e.target != this) return;
  if (!enabled) {
    if (pressed_) {
      pressed_ = false;
      ShowState(false);
    }
    return;
  }
  Point p = e.Location(this);
  bool over = Box().Contains(p.x, p.y);
  switch (e.phase) {
    case TouchPhase::Began:
      pressed_ = true;
      ShowState(true);
      break;
    case TouchPhase::Moved:
      if (pressed_) ShowState(over);
      break;
    case TouchPhase::Ended:
      if (!pressed_) break;
      pressed_ = false;
      ShowState(false);
      // Last: the handler may remove or dispose this button.
      if (over) DispatchEventType(EventType::Triggered, true);
      break;
    case TouchPhase::Hover:
      break;
  }
}

}  // namespace engine
