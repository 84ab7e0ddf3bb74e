#include "game/atlas/GuiFrames.h"

#include "game/atlas/FlashSprite.h"

namespace game {

GuiFrames::GuiFrames(FlashSprite& sheet) {
  engine::Movie* gui = sheet.Model("guimodel");
  if (!gui) return;
  if (!gui->GotoFrameNumber(1, "arrows")) {
    sheet.Missing("guimodel: scene arrows");
    gui->GotoFrameNumber(1, 0);
  }
  // Every frame from there on, crossing scenes; the walk ends with the movie.
  for (int n = 0; n < gui->TotalFrames(); ++n) {
    sheet.Place(gui->Draw(), gui->CurrentSceneName());
    if (!gui->NextFrame()) break;
  }
}

}  // namespace game
