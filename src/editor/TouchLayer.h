#pragma once
// The editing surface over the map: the permanent buttons, the recent-tiles bar, taps that edit
// one cell, drags that pan the view and the mouse wheel that zooms.
#include <memory>
#include <optional>

#include "engine/Display.h"
#include "engine/Input.h"

namespace editor {

class LastBits;

class TouchLayer : public engine::Sprite {
 public:
  // A touch that moves further than this (screen pixels, either way) becomes a drag.
  static constexpr int kDragThreshold = 10;

  TouchLayer();
  ~TouchLayer() override;

  std::shared_ptr<engine::Image> tfield;
  std::shared_ptr<LastBits> lastBits;
  bool moveTouch = false;
  std::optional<engine::Point> beganPoint;

  // Stops listening to the wheel (also when the layer leaves the stage).
  void Close();

 private:
  void HandleTouch(engine::TouchEvent& e);
  engine::InputHandle<engine::WheelEvent> wheel_;
  engine::Point last_;
};

}  // namespace editor
