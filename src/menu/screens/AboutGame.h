#pragma once
// "menu.aboutgame": the social buttons, the credits and the store page of the other version;
// "dev.mainscreen": the developer screen (reached by tapping the logo), a back button alone.
#include "menu/GUIScreenBasic.h"

class AboutGame : public GUIScreenBasic {
 public:
  AboutGame();
};

class DeepDevScreen : public GUIScreenBasic {
 public:
  DeepDevScreen();
};
