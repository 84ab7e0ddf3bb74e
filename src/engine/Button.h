#pragma once
// A button: an up and a down picture and a label; the event Triggered (bubbling) when a touch
// that began on it ends over it. The button itself is the touch target, never its parts.
#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/TextField.h"
#include "engine/Texture.h"

namespace engine {

class Button : public Sprite {
 public:
  Button(TexturePtr up, std::string label = "", TexturePtr down = nullptr);
  static std::shared_ptr<Button> Create(TexturePtr up, std::string label = "", TexturePtr down = nullptr) {
    return std::make_shared<Button>(std::move(up), std::move(label), std::move(down));
  }
  // The font of new labels (registered name; size 0 = the font's own size).
  static inline std::string defaultFontName;
  static inline float defaultFontSize = 0;
  bool enabled = true;
  float scaleWhenDown = 0.9f;
  TextField* Label() const { return label_.get(); }
  Image* Background() const { return background_.get(); }
  void SetUpState(TexturePtr t);
  void SetDownState(TexturePtr t);
  bool IsDown() const { return pressed_; }
  DisplayObject* HitTest(Point local) override;
  // While held down (and over it) the button is drawn scaled about its centre.
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;

 private:
  void HandleTouch(TouchEvent& e);
  void ShowState(bool down);
  Rect Box() const;
  std::shared_ptr<Image> background_;
  std::shared_ptr<TextField> label_;
  TexturePtr up_, down_;
  bool pressed_ = false, shownDown_ = false;
};

}  // namespace engine
