/*
 * Stacks the controls of a menu screen from the top down, in units of GMS::GUI_SCALE, and sets the
 * background behind them. Place puts each item at nowy; Center belongs after the last Place,
 * because it shifts the children but not nowy. The clean-up is armed by ListernerX and runs when
 * the screen leaves the stage, first the registered function and then the virtual Clean.
 */
#include "menu/GUIScreenBasic.h"

#include <cmath>

#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "menu/controls/RedLighter.h"
#include "shell/GMS.h"
#include "shell/Lang.h"

GUIScreenBasic::GUIScreenBasic(bool redback) : nowy(static_cast<float>(GMS::GUI_SCALE)) {
  engine::Sprite* root = StGUI::STAGE.get();
  if (redback) {
    if (GUI::stage) GUI::stage->color = GUI::BACKCOLOR;
    if (root && !root->GetChildByName("redlight")) {
      auto red = std::make_shared<RedLighter>();
      red->name = "redlight";
      root->AddChild(red);
    }
  } else {
    // The red light is a child of the menu root and screen changes skip it by name, so a black
    // screen has to remove it itself.
    if (root)
      if (engine::DisplayObject* red = root->GetChildByName("redlight")) red->RemoveFromParent(true);
    if (GUI::stage) GUI::stage->color = 0x000000;
  }
}

GUIScreenBasic::~GUIScreenBasic() = default;

void GUIScreenBasic::SetScale(engine::DisplayObject* item, bool center) {
  item->scaleX = item->scaleY = static_cast<float>(GMS::GUI_SCALE);
  if (!center) return;
  item->x = static_cast<float>(GMS::screenX) / 2 - item->Width() / 2;
  item->y = static_cast<float>(GMS::screenY) / 2 - item->Height() / 2;
}

void GUIScreenBasic::Place(const engine::DisplayPtr& item, bool center, bool scaleto) {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  if (scaleto && item->scaleX != unit) item->scaleX = item->scaleY = unit;
  item->y = nowy;
  item->x = center ? static_cast<float>(GMS::screenX) / 2 - item->Width() / 2 : unit;
  AddChild(item);
  // With a unit of 6, an item 30 high placed at 6 leaves nowy at 42.
  nowy = item->y + item->Height() + unit;
}

void GUIScreenBasic::Center() {
  double sum = 0;
  for (int i = 0; i < NumChildren(); ++i) {
    engine::DisplayObject* c = GetChildAt(i);
    if (c->name == "redlight") continue;
    // The sum is cut to a whole number after each child and leaves out the gaps: two heights of
    // 10.6 give 10, then 20.
    sum = std::trunc(sum + c->Height());
  }
  const float offset = static_cast<float>(std::trunc((GMS::screenY - sum) / 2));
  for (int i = 0; i < NumChildren(); ++i) {
    engine::DisplayObject* c = GetChildAt(i);
    if (c->name != "redlight") c->y += offset;
  }
}

engine::TextField* GUIScreenBasic::FullScreenText(const std::string& key, engine::Rgb colour, float share) {
  auto field =
      engine::TextField::Create(static_cast<float>(GMS::screenX), static_cast<float>(GMS::screenY) * share,
                                Lang::GS(key), "pixo", 8 * static_cast<float>(GMS::GUI_SCALE), colour);
  Place(field, true, false);
  return field.get();
}

void GUIScreenBasic::ListernerX(std::function<void()> fn) {
  onCleanFunction = std::move(fn);
  // A second call replaces the function but adds no second listener, so the clean-up still runs
  // once.
  if (cleanListener_) return;
  cleanListener_ =
      AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event&) { OnRemoveFromStage(); });
}

void GUIScreenBasic::CleanListener() {
  cleanListener_.Reset();
}

void GUIScreenBasic::OnRemoveFromStage() {
  CleanListener();
  ++cleanUps_;
  // Moved into a local first, so the function may set onCleanFunction without destroying itself
  // while it runs.
  if (std::function<void()> fn = std::move(onCleanFunction)) {
    onCleanFunction = nullptr;
    fn();
  }
  Clean();
}
