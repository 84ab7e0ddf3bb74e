/*
 * Builds the full-screen touch surface of the map editor and turns its input into edits. The
 * constructor lays out the field image, the buttons and the recent-tiles bar from the screen size
 * and UI scale. HandleTouch follows a touch: a press on the field sets beganPoint, enough movement
 * turns it into a pan, and an end without that becomes a map click. Wheel input bypasses the
 * touches and goes to Editor::EActions until Close drops its handle.
 */
#include "editor/TouchLayer.h"

#include <cmath>
#include <cstdlib>

#include "editor/Duruzidev.h"
#include "editor/Edik.h"
#include "editor/Editor.h"
#include "editor/EditorActions.h"
#include "editor/GuiButton.h"
#include "editor/LastBits.h"
#include "engine/Engine.h"
#include "shell/GMS.h"

namespace editor {

namespace {

engine::Point Whole(float x, float y) {
  return {std::floor(x + 0.5f), std::floor(y + 0.5f)};
}

}  // namespace

TouchLayer::TouchLayer() {
  const float sx = static_cast<float>(GMS::screenX), sy = static_cast<float>(GMS::screenY);
  const float g = static_cast<float>(UiScale());
  tfield = engine::Image::Create(EditorTexture("tfield"));
  tfield->scaleX = sx / std::max(1.0f, tfield->GetTexture()->Width());
  tfield->scaleY = sy / std::max(1.0f, tfield->GetTexture()->Height());
  tfield->name = "field";
  AddChild(tfield);

  auto add = [this](const char* name, const char* picture) {
    auto b = GuiButton::Create(name, picture);
    AddChild(b);
    return b;
  };
  auto menu = add("openmenu", "menubutton");
  menu->x = sx - menu->Width() - g;
  menu->y = g;
  auto up = add("zoomup", "plusbutton");
  up->x = g;
  up->y = g;
  auto down = add("zoomdown", "minusbutton");
  down->x = g;
  down->y = up->y + up->Height() + g;
  auto blocks = add("openblocks", "blocks");
  blocks->x = sx - blocks->Width() - g;
  blocks->y = sy - blocks->Height() - g;
  auto eraser = add("removebrush", "remove");
  eraser->x = g;
  eraser->y = sy - eraser->Height() - g;
  auto gen = add("opengen", "generatebutton");
  // Two widths in from the right leaves room for the menu button: with both 20 wide, g = 2 and a
  // screen of 800, this lands at 756, ending 2 short of the menu at 778.
  gen->x = sx - 2 * gen->Width() - 2 * g;
  gen->y = g;

  lastBits = std::make_shared<LastBits>();
  lastBits->scaleX = lastBits->scaleY = g;
  lastBits->x = std::floor((sx - LastBits::kWidth * g) / 2);
  lastBits->y = sy - LastBits::kHeight * g;
  AddChild(lastBits);

  OnTouch([this](engine::TouchEvent& e) { HandleTouch(e); }).Detach();  // listens to itself
  wheel_ = engine::Get().input.wheel.Add([](const engine::WheelEvent& w) {
    if (!Editor::EActions || w.delta == 0) return;
    Editor::EActions->ZoomUnZoom(w.delta > 0 ? 1 : -1, w.x, w.y);
  });
  AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event&) { Close(); }).Detach();
}

TouchLayer::~TouchLayer() {
  Close();
}

void TouchLayer::Close() {
  wheel_.Reset();
}

void TouchLayer::HandleTouch(engine::TouchEvent& e) {
  if (e.phase == engine::TouchPhase::Hover) return;
  const std::string& target = e.TargetName();
  if (target.empty()) return;
  const bool onField = target == "field";
  const engine::Point p = Whole(e.stageX, e.stageY);
  switch (e.phase) {
    case engine::TouchPhase::Began:
      if (!onField) return;
      moveTouch = false;
      beganPoint = p;
      last_ = p;
      break;
    case engine::TouchPhase::Moved: {
      if (!beganPoint) return;
      // The distance must exceed the threshold: from x = 100, 110 is still a tap and 111 starts a
      // drag. moveTouch then stays set, so returning to the start does not make it a tap again.
      if (!moveTouch && onField &&
          (std::fabs(p.x - beganPoint->x) > kDragThreshold ||
           std::fabs(p.y - beganPoint->y) > kDragThreshold))
        moveTouch = true;
      if (moveTouch && Editor::EDO && Duruzidev::GameLayer)
        Editor::EDO->Focus(Duruzidev::GameLayer->x + (p.x - last_.x),
                           Duruzidev::GameLayer->y + (p.y - last_.y));
      // Kept current below the threshold too, so a starting drag pans by its latest step and the
      // view does not jump.
      last_ = p;
      break;
    }
    case engine::TouchPhase::Ended:
      if (!onField) return;
      if (beganPoint && !moveTouch) Editor::MapClick(static_cast<int>(p.x), static_cast<int>(p.y));
      beganPoint.reset();
      moveTouch = false;
      break;
    case engine::TouchPhase::Hover:
      break;
  }
}

}  // namespace editor
