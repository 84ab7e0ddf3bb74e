/*
 * Drags the picture by the point where it was pressed and calls the function on release. Without a
 * function no listener is added, so the picture stays put.
 */
#include "menu/controls/TouchXmaige.h"

#include "menu/StGUI.h"

TouchXmaige::TouchXmaige(const std::string& region, OnMove onmove)
    : Xmaige(StGUI::atlas ? StGUI::atlas->GetTexture(region) : nullptr), onmove_(std::move(onmove)) {
  if (!onmove_) return;
  OnTouch([this](engine::TouchEvent& e) {
    if (!Parent()) return;
    engine::Point p = e.Location(Parent());
    if (e.phase == engine::TouchPhase::Began) {
      if (dragging_) return;
      dragging_ = true;
      // Pressed at 110 with x at 100, the offset is 10; moving to 150 gives x 140.
      offsetX_ = p.x - x;
      offsetY_ = p.y - y;
      return;
    }
    if (!dragging_ || e.phase == engine::TouchPhase::Hover) return;
    if (e.phase == engine::TouchPhase::Moved) {
      x = p.x - offsetX_;
      y = p.y - offsetY_;
      return;
    }
    dragging_ = false;
    OnMove fn = onmove_;
    fn(*this);
  }).Detach();  // the picture listens to itself
  AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event&) {
    RemoveEventListeners();
  }).Detach();
}
