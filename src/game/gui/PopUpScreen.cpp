/*
 * Puts one block of text straight on the window rather than in its column, so neither Place nor
 * Center is called.
 */
#include "game/gui/PopUpScreen.h"

#include "game/gui/GuiArt.h"
#include "game/gui/PopPause.h"
#include "shell/GMS.h"
#include "shell/Lang.h"
#include "shell/MenuLook.h"

namespace game {

void PopUpScreen::Build() {
  const float sw = static_cast<float>(::GMS::screenX), sh = static_cast<float>(::GMS::screenY);
  const float g = static_cast<float>(MenuZoom());
  auto text =
      engine::TextField::Create(0.8f * sw, sh, Lang::GS(text_), "pixo", 8 * g, shell::MenuLook::DEFCOLOR);
  text->name = "message";
  // A tenth of the width on each side leaves the 0.8 wide text block centred.
  text->x = 0.1f * sw;
  text->hAlign = engine::Align::Center;
  text->vAlign = engine::Align::Center;
  text->touchable = false;
  AddChild(text);
  TraceWindow("message", {});
}

}  // namespace game
