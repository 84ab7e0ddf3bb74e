/*
 * Lays out one map's card from top to bottom: name box, edit button, play button, then copy and
 * delete side by side. Each button's name carries both the command and the map, so a single click
 * function can serve all four. Sizes are worked out in unscaled units and the whole card is scaled
 * at the end.
 */
#include "menu/controls/EditorCover.h"

#include <algorithm>

#include "menu/GUI.h"
#include "menu/controls/ButtonGUI.h"
#include "shell/GMS.h"
#include "shell/TextUtil.h"

EditorCover::EditorCover(const std::string& map, Click click) {
  name = map;
  auto base = engine::Quad::Create(WIDTH, HEIGHT, 0);
  // Invisible, but it gives the card its full extent whatever the buttons cover.
  base->alpha = 0;
  AddChild(base);
  auto button = [&](const std::string& command, const std::string& label, const std::string& up) {
    return ButtonGUI::Create(command + "$" + map, label, up, up.empty() ? "" : "OFF", 0,
                             [click](const std::string& n) {
                               if (click) click(n);
                             });
  };
  edit_ = button("edit", "edit", "");
  auto play = button("play", "menu.playit", "");
  auto copy = button("copy", "", "button-copy_00");
  auto del = button("delete", "", "button-close_00");
  // The card is as wide as its widest button when that is wider than the card.
  const float width = std::max({WIDTH, edit_->Width(), play->Width(), copy->Width() + 1 + del->Width()});
  base->SetSize(width, HEIGHT);
  const float bh = edit_->Height();
  // Leaves room for three button rows and three gaps: with buttons 10 high the box is 73, the rows
  // start at 74, 85 and 96, and the last ends at 106.
  const float boxH = HEIGHT - 3 * bh - 3;
  // Two overlapping rectangles cut the box's corners.
  box_[0] = engine::Quad::Create(width - 2, boxH, GUI::DEFCOLOR);
  box_[0]->x = 1;
  box_[1] = engine::Quad::Create(width, boxH - 2, GUI::DEFCOLOR);
  box_[1]->y = 1;
  AddChild(box_[0]);
  AddChild(box_[1]);
  // Only the shown title is lower-cased; the commands keep the map name as given.
  auto title = engine::TextField::Create(width, boxH, shell::ToLower(map), "pixo", 8, GUI::BACKCOLOR);
  title->touchable = false;
  AddChild(title);
  float y = boxH + 1;
  for (const auto& b : {edit_, play}) {
    b->x = width / 2 - b->Width() / 2;
    b->y = y;
    AddChild(b);
    y += b->Height() + 1;
  }
  const float rowW = copy->Width() + 1 + del->Width();
  copy->x = width / 2 - rowW / 2;
  copy->y = y;
  del->x = copy->x + copy->Width() + 1;
  del->y = y;
  AddChild(copy);
  AddChild(del);
  scaleX = scaleY = static_cast<float>(GMS::GUI_SCALE);
}

void EditorCover::KAsubInput(const std::string& action) {
  if (action == "enter") {
    edit_->KAinput("enter");
  } else if (action == "focus" || action == "unfocus") {
    const engine::Rgb c = action == "focus" ? GUI::BADCOLOR : GUI::DEFCOLOR;
    box_[0]->color = box_[1]->color = c;
  }
}
