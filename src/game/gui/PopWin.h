#pragma once
// The win window: the level's score, then next level (a season or own maps with more to come),
// restart and to the menu. No close button: only its buttons leave it.
#include <string>
#include <vector>

#include "game/gui/PopUpWindow.h"

namespace game {

class PopWin : public PopUpWindow {
 public:
  PopWin() : PopUpWindow(false) {}
  void Build();
  static std::vector<std::string> Buttons();
};

}  // namespace game
