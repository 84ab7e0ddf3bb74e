/*
 * Builds the shared frame of a pop-up in a fixed order and takes it down again on closing.
 * BuildPanel computes panelRect and saverec, from which the derived kinds position their content,
 * so their hooks rely on it having run.
 */
#include "menu/popups/PopUpShower.h"

#include "menu/GUI.h"
#include "menu/controls/ButtonGUI.h"
#include "shell/GMS.h"

PopUpShower::~PopUpShower() = default;

// Needs a shared owner because of shared_from_this, so it cannot run from a constructor.
void PopUpShower::Show() {
  if (shown_) return;
  shown_ = true;
  BuildPopUp();
  FirstFunction();
  GUI::SetCurrentPopUp(std::static_pointer_cast<PopUpBase>(shared_from_this()));
  AfterRegistration();
}

void PopUpShower::BuildPopUp() {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  BuildPanel(PANEL_W * unit, PANEL_H * unit);
}

void PopUpShower::BuildLargePanel() {
  BuildPanel(0.9f * static_cast<float>(GMS::screenX), 0.9f * static_cast<float>(GMS::screenY));
}

void PopUpShower::BuildPanel(float width, float height) {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  const float sx = static_cast<float>(GMS::screenX), sy = static_cast<float>(GMS::screenY);
  // The dimming spans the screen and is touchable, so nothing below the pop-up can be touched.
  auto dim = engine::Quad::Create(sx, sy, DIMCOLOR);
  dim->alpha = DIMALPHA;
  dim->name = "popdim";
  AddChild(dim);
  panelRect = {sx / 2 - width / 2, sy / 2 - height / 2, width, height};
  auto frame = engine::Quad::Create(width + 2 * unit, height + 2 * unit, FRAMECOLOR);
  frame->x = panelRect.x - unit;
  frame->y = panelRect.y - unit;
  AddChild(frame);
  auto panel = engine::Quad::Create(width, height, PANELCOLOR);
  panel->x = panelRect.x;
  panel->y = panelRect.y;
  panel->name = "poppanel";
  AddChild(panel);
  bbutton = ButtonGUI::Create("closeme", "", "button-close_00", "OFF", 0,
                              [this](const std::string& name) { OnClose(name); });
  bbutton->scaleX = bbutton->scaleY = unit;
  bbutton->x = panelRect.Right() - bbutton->Width() - unit;
  bbutton->y = panelRect.y + unit;
  AddChild(bbutton);
  const float top = bbutton->y + bbutton->Height() + unit;
  // With a unit of 1, a panel height of 100 and a button height of 10, the area starts 12 below
  // the panel's top and is 88 high, ending at the panel's bottom edge.
  saverec = {panelRect.x, top, panelRect.width, panelRect.height - bbutton->Height() - 2 * unit};
}

void PopUpShower::OnClose(const std::string& name) {
  // Closing may drop the last owner of this pop-up.
  std::shared_ptr<engine::DisplayObject> keep = shared_from_this();
  RemoveChildren(true);
  // The button was disposed with the other children, so the member must not keep it.
  bbutton.reset();
  PopUpBase::OnClose(name);
}
