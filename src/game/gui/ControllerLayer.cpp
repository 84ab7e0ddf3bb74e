/*
 * Builds the on-screen controls once, in the constructor, from the screen size, the two zooms and
 * the saved layout: default places first, then the saved ones, then a clamp to the screen. After
 * that only the ring and knob move, through OnTouch, NowTouch and offTouch, which do nothing when
 * the stick was not built or has been cleaned.
 */
#include "game/gui/ControllerLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Trace.h"
#include "game/gui/GuiArt.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"

namespace game {
namespace {

// The layout value at i when it counts: above 0 as a whole number, and never on "pc".
bool Placed(size_t i, double& percent) {
  // A list that is too short counts like zeros, so a layout may place some controls and leave the
  // rest at their defaults.
  if (::GMS::PLATFORM == "pc" || i >= PlayerData::GUIPLACE.size()) return false;
  const int v = PlayerData::GUIPLACE[i];
  if (v <= 0) return false;
  percent = v;
  return true;
}

// Entry `first` is x and the next one y, each a percentage of the screen and each optional by
// itself. With screenX 800 and an entry of 25, x becomes 200.
void Override(engine::DisplayObject& control, size_t first) {
  double v = 0;
  if (Placed(first, v)) control.x = static_cast<float>(std::floor(::GMS::screenX * v / 100));
  if (Placed(first + 1, v)) control.y = static_cast<float>(std::floor(::GMS::screenY * v / 100));
}

// No control stands between pixels (the menu zoom may be a fraction).
void Whole(engine::DisplayObject& control) {
  control.x = std::floor(control.x);
  control.y = std::floor(control.y);
}

// A control that lies partly off screen is moved just inside it; one inside stays.
void KeepInside(engine::DisplayObject& control) {
  const float sw = static_cast<float>(::GMS::screenX), sh = static_cast<float>(::GMS::screenY);
  // The outer max wins: a control wider than the screen makes the right limit negative and ends at
  // 0.
  control.x = std::max(0.f, std::min(control.x, sw - std::round(control.Width())));
  control.y = std::max(0.f, std::min(control.y, sh - std::round(control.Height())));
}

}  // namespace

ControllerLayer::ControllerLayer() {
  const float z = static_cast<float>(GuiZoom()), g = static_cast<float>(MenuZoom());
  const float sw = static_cast<float>(::GMS::screenX), sh = static_cast<float>(::GMS::screenY);

  if (PlayerData::TOUCHSCREEN) {
    std::shared_ptr<engine::Image> pad;
    if (PlayerData::CONTROLLER_TYPE == "touch") {
      ring = Add("touchon", "touchon");
      knob = Add("touchoff", "touchoff");
      for (const auto& r : {ring, knob}) {
        r->touchable = false;
        if (const auto& t = r->GetTexture()) {
          // With the pivot at the picture's middle, OnTouch and NowTouch can use the finger's
          // point as the position directly.
          r->pivotX = std::floor(t->Width() / 2);
          r->pivotY = std::floor(t->Height() / 2);
        }
      }
      offTouch();
      auto field = Add("arrowstouch", "touchfield");
      // The field is stretched over the whole screen in place of its zoom; the size test prevents
      // a division by zero. It is added before the buttons, so they lie above it.
      if (const auto& t = field->GetTexture(); t && t->Width() > 0 && t->Height() > 0) {
        field->scaleX = sw / t->Width();
        field->scaleY = sh / t->Height();
      }
    } else {
      pad = Add("arrows", "arrows");
      pad->x = 2 * g;
      pad->y = sh - pad->Height() - 2 * g;
    }
    auto jump = Add("jump", "jump");
    jump->x = sw - jump->Width() - 2 * g;
    // With both pictures 40 high, g 2 and sh 480, fire lands at 436 and jump at 392, leaving a gap
    // of 2g between them.
    jump->y = sh - 2 * jump->Height() - 4 * g;
    auto fire = Add("fire", "fire");
    fire->x = sw - fire->Width() - 2 * g;
    fire->y = sh - fire->Height() - 2 * g;
    auto hero = Add("heroswitch", "heroswitch");
    hero->x = jump->x + hero->Width();
    hero->y = jump->y - 2 * g - hero->Height();

    for (const auto& c : {pad, jump, fire, hero})
      if (c) Whole(*c);
    // Every default first, then the player's own places (the stick stays where the finger is).
    if (pad) Override(*pad, 0);
    // The indices are fixed pairs in the saved list: 0 pad, 2 fire, 4 jump, 6 hero switch.
    // Renumbering them would scramble existing layouts.
    Override(*fire, 2);
    Override(*jump, 4);
    Override(*hero, 6);
    for (const auto& c : {pad, fire, jump, hero})
      if (c) KeepInside(*c);
  }
  auto pause = Add("button_pause", "pause");
  pause->x = sw - pause->Width() - z;
  pause->y = z;
  Whole(*pause);

  // Where each control landed, for whoever tunes a layout.
  std::string line = "[CONTROLS";
  for (const auto& child : Children()) {
    if (!child->touchable) continue;
    const engine::Rect b = child->Bounds(this);
    line += " " + child->name + " " + std::to_string(std::lround(b.x)) + "," +
            std::to_string(std::lround(b.y)) + "," + std::to_string(std::lround(b.width)) + "x" +
            std::to_string(std::lround(b.height));
  }
  engine::Trace(line + "]");
}

std::shared_ptr<engine::Image> ControllerLayer::Add(const std::string& picture, const std::string& name) {
  auto image = GuiImage(picture, GuiZoom());
  // Replaces the picture name that GuiImage set, because Control searches by this one: the picture
  // "arrowstouch" is found as "touchfield".
  image->name = name;
  AddChild(image);
  return image;
}

void ControllerLayer::OnTouch(Point p) {
  if (!ring) return;
  ring->x = static_cast<float>(p.x);
  ring->y = static_cast<float>(p.y);
}

void ControllerLayer::NowTouch(Point p) {
  if (!knob) return;
  knob->x = static_cast<float>(p.x);
  knob->y = static_cast<float>(p.y);
}

void ControllerLayer::offTouch() {
  if (ring) ring->y = kRingsAway;
  if (knob) knob->y = kRingsAway;
}

void ControllerLayer::Clean() {
  // The two pointers below must go as well, or they would keep the pictures alive and touches
  // would still move them.
  RemoveChildren(true);
  ring.reset();
  knob.reset();
}

engine::DisplayObject* ControllerLayer::Control(const std::string& name) const {
  return GetChildByName(name);
}

}  // namespace game
