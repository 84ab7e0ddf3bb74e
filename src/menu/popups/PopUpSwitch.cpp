/*
 * Puts the question at the top of the content area and the strip of faces below it, centred on the
 * panel.
 */
#include "menu/popups/PopUpSwitch.h"

#include "menu/GUI.h"
#include "menu/controls/SmallHeroIcon.h"
#include "shell/GMS.h"
#include "shell/Lang.h"

void PopUpSwitch::FirstFunction() {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  auto text = engine::TextField::Create(saverec.width, 30 * unit, Lang::GS("hero.switch"), "pixo", 8 * unit,
                                        0xFFFFFF);
  text->x = saverec.x;
  text->y = saverec.y + unit;
  AddChild(text);
  // The strip's handler owns a copy of the function and does not refer to the pop-up.
  Click click = click_;
  strip_ = ThreeSmallHeroIconsForPlayMenu::Create([click](const std::string& hero) {
    if (click) click(hero);
  });
  strip_->scaleX = strip_->scaleY = unit;
  strip_->x = panelRect.x + panelRect.width / 2 - strip_->Width() / 2;
  strip_->y = text->y + text->Height() + unit;
  AddChild(strip_);
}
