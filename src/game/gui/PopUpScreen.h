#pragma once
// A map's message window: the text of a language key in the middle of the screen, and the close
// button. It has no buttons of its own, so keys do not navigate it; the pause key closes it.
#include <string>

#include "game/gui/PopUpWindow.h"

namespace game {

class PopUpScreen : public PopUpWindow {
 public:
  explicit PopUpScreen(std::string text) : PopUpWindow(true), text_(std::move(text)) {}
  void Build();

 private:
  std::string text_;
};

}  // namespace game
