/*
 * Places a play button named after the season on an optional cover picture, and passes its click
 * on. Without a picture the button alone sets the card's size.
 */
#include "menu/controls/SeasonCover.h"

#include "menu/GUI.h"
#include "menu/controls/ButtonGUI.h"
#include "shell/GMS.h"

SeasonCover::SeasonCover(engine::TexturePtr picture, const std::string& season, Click click) {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  name = season;
  if (picture) {
    cover_ = engine::Image::Create(std::move(picture));
    cover_->scaleX = cover_->scaleY = unit;
    AddChild(cover_);
  }
  // The pictures are swapped compared with a default button: the "OFF" one shows at rest, the
  // regular one when pressed.
  play_ = ButtonGUI::Create(season, "menu.playit", "button-regularOFF_00", "button-regular_00", 0,
                            [click](const std::string& n) {
                              if (click) click(n);
                            });
  play_->scaleX = play_->scaleY = unit;
  const float w = cover_ ? cover_->Width() : play_->Width();
  const float h = cover_ ? cover_->Height() : play_->Height();
  play_->x = w / 2 - play_->Width() / 2;
  // Its bottom as far above the cover's bottom as its left edge is from the cover's left edge.
  play_->y = h - play_->Height() - (cover_ ? play_->x : 0);
  AddChild(play_);
  // Saved because focus overwrites the colour and unfocus has to restore it.
  if (play_->Label()) labelColour_ = play_->Label()->color;
}

void SeasonCover::KAsubInput(const std::string& action) {
  if (action == "enter") {
    play_->KAinput("enter");
  } else if (engine::TextField* label = play_->Label()) {
    if (action == "focus") label->color = GUI::BACKCOLOR;
    if (action == "unfocus") label->color = labelColour_;
  }
}
