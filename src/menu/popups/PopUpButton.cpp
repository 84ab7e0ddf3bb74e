/*
 * Places the action button near the bottom of the content area and gives the text the space that
 * remains above it.
 */
#include "menu/popups/PopUpButton.h"

#include "menu/GUI.h"
#include "menu/controls/ButtonGUI.h"
#include "shell/GMS.h"
#include "shell/Lang.h"

void PopUpButton::FirstFunction() {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  button_ = ButtonGUI::Create(action_, action_, "", "", 0, [](const std::string& name) {
    if (GUI::CLIKKER) GUI::CLIKKER->Special(name);
  });
  button_->scaleX = button_->scaleY = unit;
  const float bh = button_->Height();
  button_->x = panelRect.x + panelRect.width / 2 - button_->Width() / 2;
  // Taken from the full content area, so it must come before the height is reduced. The button
  // ends half its height above the bottom edge.
  button_->y = saverec.Bottom() - 1.5f * bh;
  saverec.height -= 1.5f * bh;
  text_ = engine::TextField::Create(saverec.width, saverec.height, Lang::GS(key_), "pixo", 8 * unit,
                                    GUI::DEFCOLOR);
  text_->x = saverec.x;
  text_->y = saverec.y;
  AddChild(text_);
  AddChild(button_);
}
