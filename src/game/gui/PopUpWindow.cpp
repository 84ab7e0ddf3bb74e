/*
 * Freezes play when a window opens, stacks the window's items in a column, and gives the saved
 * state back on closing. Open must come first, because it creates the column that Place and Center
 * work on; Center follows the last Place. `opened_` and `closed_` make each of Open and Close act
 * once, so a window cannot be reopened.
 */
#include "game/gui/PopUpWindow.h"

#include "game/Controller.h"
#include "game/gui/GamePopButton.h"
#include "game/gui/GuiArt.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "game/mode/AsGame.h"
#include "game/stage/StGame.h"
#include "shell/GMS.h"

namespace game {
namespace {

void OverlaysAlpha(float a) {
  if (StGame::_gui) StGame::_gui->alpha = a;
  if (StGame::_controller) StGame::_controller->alpha = a;
}

}  // namespace

PopUpWindow::PopUpWindow(bool closeButton) : closeButton_(closeButton) {
  name = "popupwindow";
}

PopUpWindow::~PopUpWindow() = default;

PopUpWindow* PopUpWindow::Current() {
  if (!StGame::THIS) return nullptr;
  // A window marked closed is passed over even while it is still a child of the root.
  for (const engine::DisplayPtr& child : StGame::THIS->Children())
    if (auto* w = dynamic_cast<PopUpWindow*>(child.get()); w && !w->closed_) return w;
  return nullptr;
}

void PopUpWindow::Open() {
  if (opened_) return;
  opened_ = true;
  // Done before `active` is read below, so that the value saved is the one left after any earlier
  // window has gone.
  Controller::ClosePopUp();
  wasActive_ = Logic::active;
  Logic::active = false;
  OverlaysAlpha(0);
  // Has to be read before the handler is detached, or Close would not know to attach it again.
  wasRunning_ = AsGame::Running();
  AsGame::DetachFrame();
  StGame::SetPause(true);

  const float sw = static_cast<float>(::GMS::screenX), sh = static_cast<float>(::GMS::screenY);
  const float g = static_cast<float>(MenuZoom());
  auto shade = engine::Quad::Create(sw, sh, 0x000000);
  shade->alpha = 0.7f;
  AddChild(shade);
  if (closeButton_) {
    auto close = GamePopButton::Create("close", "", "button_close");
    close->x = sw - close->Width() - g;
    close->y = g;
    AddChild(close);
  }
  if (StGame::THIS) StGame::THIS->AddChild(shared_from_this());
  // Added after the shade, so the items are drawn above it.
  column_ = engine::Sprite::Create();
  AddChild(column_);
}

void PopUpWindow::Close() {
  if (closed_) return;
  // Set before the teardown, so a nested call returns at once and Current no longer finds this
  // window.
  closed_ = true;
  // Held to the end: leaving the root may drop the last reference.
  const engine::DisplayPtr self = shared_from_this();
  OverlaysAlpha(1);
  StGame::SetPause(false);
  if (wasRunning_) AsGame::AttachFrame();
  RemoveChildren(true);
  column_.reset();
  RemoveFromParent(true);
  ::GMS::CleanMemory();
  Logic::active = wasActive_;
  // If the rules were active but there is no player by now, one is made here as play resumes.
  if (Logic::active && !Logic::PLAYER) LogicBodys::CreatePlayer();
}

void PopUpWindow::Place(const engine::DisplayPtr& item) {
  if (!column_ || !item) return;
  const float g = static_cast<float>(MenuZoom());
  // The first item sits at 0; after one that ends at 20, with g at 2, the next starts at 22.
  const float below = column_->NumChildren() > 0 ? column_->LocalBounds().Bottom() + g : 0;
  item->x = static_cast<float>(::GMS::screenX / 2) - item->Width() / 2;
  item->y = below;
  column_->AddChild(item);
}

void PopUpWindow::Center() {
  if (!column_) return;
  // Only y is set: Place already gave the items screen x positions, which hold while the column
  // stays at x 0.
  column_->y = static_cast<float>(::GMS::screenY / 2) - column_->Height() / 2;
  Controller::InitPopUp(column_.get());
  ::GMS::CleanMemory();
}

}  // namespace game
