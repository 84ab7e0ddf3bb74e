#pragma once
// A slider for a fraction from 0 to 1, measured in screen pixels: a track, a handle and an
// invisible area on top that takes the touches.
#include <functional>

#include "engine/Display.h"
#include "menu/KeyTarget.h"

class Slider : public engine::Sprite, public KeyTarget {
 public:
  using OnChange = std::function<void(double fraction)>;
  Slider(OnChange onchange, float width);

  // Clamps to 0..1 and moves the handle; reports nothing.
  void SetTo(double fraction);
  double fraction = 0;
  engine::Image* Handle() const { return handle_.get(); }

  void KAinput(const std::string& action) override;
  engine::DisplayObject* KAblinker() override { return track_.get(); }

 private:
  void Report();
  OnChange onchange_;
  float width_;
  bool dragging_ = false;
  std::shared_ptr<engine::Quad> track_, area_;
  std::shared_ptr<engine::Image> handle_;
};
