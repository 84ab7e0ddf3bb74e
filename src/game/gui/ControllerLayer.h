#pragma once
// The touch-control layer over the HUD: the direction pad or the floating stick, the jump, fire
// and hero-switch buttons (only with a touch screen), and the pause button (always). The player
// controls find each control by its display name. Pictures at the interface zoom z, the
// buttons' margins at the menu zoom g; every control ends inside the screen.
#include <memory>
#include <string>

#include "engine/Display.h"
#include "game/Point.h"

namespace game {

class ControllerLayer : public engine::Sprite {
 public:
  ControllerLayer();
  static std::shared_ptr<ControllerLayer> Create() { return std::make_shared<ControllerLayer>(); }

  static constexpr float kRingsAway = -160;  // off screen above

  void OnTouch(Point p);   // the anchor ring
  void NowTouch(Point p);  // the knob
  void offTouch();
  void Clean();

  // A control by its display name, or null.
  engine::DisplayObject* Control(const std::string& name) const;

  std::shared_ptr<engine::Image> ring, knob;

 private:
  std::shared_ptr<engine::Image> Add(const std::string& picture, const std::string& name);
};

}  // namespace game
