/*
 * Covers the screen with a backdrop and puts a centred column of command buttons and a corner
 * close button on it. It handles no taps itself: each button's name is the command sent on by
 * GuiButton.
 */
#include "editor/MenuScreen.h"

#include <cmath>

#include "editor/GuiButton.h"
#include "shell/GMS.h"

namespace editor {

MenuScreen::MenuScreen() {
  name = NAME;
  const float sx = static_cast<float>(GMS::screenX), sy = static_cast<float>(GMS::screenY);
  const float g = static_cast<float>(UiScale());
  AddChild(engine::Quad::Create(sx, sy, BACKDROP));

  struct Row {
    const char* command;
    const char* key;
  };
  const Row rows[] = {{"play", "menu.playit"}, {"exit", "game.mmain"}, {"reload", "special.removebody"}};
  auto column = engine::Sprite::Create();
  float y = 0;
  for (const Row& row : rows) {
    auto b = GuiButton::Create(row.command, "defbutton", row.key);
    // Sets the reset apart from the other two. With buttons 20 high, g = 2 and GUI_SCALE = 2 the
    // tops are 0, 22 and 64.
    if (std::string(row.command) == "reload") y += std::floor(10 * static_cast<float>(GMS::GUI_SCALE));
    b->y = y;
    column->AddChild(b);
    y += b->Height() + g;
  }
  // Centred only now, because the column's size is known once its buttons are in.
  column->x = std::floor((sx - column->Width()) / 2);
  column->y = std::floor((sy - column->Height()) / 2);
  AddChild(column);

  auto close = GuiButton::Create("closemenu", "remove");
  close->x = sx - close->Width() - g;
  close->y = g;
  AddChild(close);
}

}  // namespace editor
