/*
 * Adds its text after the registration, at 80% of the content area's size with a tenth left free
 * on each side.
 */
#include "menu/popups/PopUpTextSimple.h"

#include "shell/GMS.h"
#include "shell/Lang.h"

void PopUpTextSimple::AfterRegistration() {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  text_ = engine::TextField::Create(saverec.width * 0.8f, saverec.height * 0.8f, Lang::GS(key_), "pixo",
                                    8 * unit, 0xFFFFFF);
  text_->name = "popuptext";
  text_->x = saverec.x + saverec.width / 10;
  text_->y = saverec.y + saverec.height / 10;
  AddChild(text_);
}
