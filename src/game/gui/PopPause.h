#pragma once
// The pause window: restart, to the editor, next level and to the menu, as the kind of season
// allows, and the close button.
#include <string>
#include <vector>

#include "game/gui/PopUpWindow.h"

namespace game {

class PopPause : public PopUpWindow {
 public:
  PopPause() : PopUpWindow(true) {}
  void Build();
  // The buttons the window offers in the current season and episode, in order.
  static std::vector<std::string> Buttons();
};

// A window button of the standard kind: its name is its command, its label a language key.
engine::DisplayPtr WindowButton(const std::string& name);
// "[WINDOW <kind> <buttons>]": what a window offers, for the trace.
void TraceWindow(const std::string& kind, const std::vector<std::string>& buttons);

}  // namespace game
