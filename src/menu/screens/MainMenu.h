#pragma once
// "menu.main": the game's logo, the play, settings, minigames and exit buttons, the about button
// at the top right and the online lobby at the top left. The first start asks on "pc" whether
// to set up the hero controls; on every platform it ends here (the flag is cleared and saved).
#include <memory>

#include "menu/GUIScreenBasic.h"

class PopUpButton;

class MainMenu : public GUIScreenBasic {
 public:
  MainMenu();
  // The controls question of a first start on "pc"; null otherwise.
  PopUpButton* Question() const { return question_.get(); }

 private:
  std::shared_ptr<PopUpButton> question_;
};
