#pragma once
// Plugs the in-game interface into a level: the game stage builds the HUD and the touch layer
// through it, the rules' interface hooks write to them, the game mode opens the pause window and
// the triggers the message window through it, and the announcement lines are shown here.
#include <memory>

#include "game/gui/ControllerLayer.h"
#include "game/gui/GuiSprite.h"

namespace game {

struct GameGui {
  // Sets the stage's, the rules', the game mode's and the controls' hooks.
  static void Install();
  // The HUD and the touch layer of the level in play (null before the stage starts or after).
  static std::shared_ptr<GuiSprite> Hud();
  static std::shared_ptr<ControllerLayer> Controls();
  // The announcement lines on show.
  static int Lines();
  static void Reset();
};

}  // namespace game
