/*
 * Builds two menu screens by placing controls in order and centring them at the end. Both set the
 * main menu as the target for going back.
 */
#include "menu/screens/AboutGame.h"

#include "engine/Trace.h"
#include "menu/GUI.h"
#include "menu/GUIClikker.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/SocialButtons.h"
#include "shell/GMS.h"

namespace {
ButtonGUI::Click Special() {
  // The default handler is looked up at the click, not when the button is made; with none set the
  // click does nothing.
  return [](const std::string& action) {
    if (GUI::CLIKKER) GUI::CLIKKER->Special(action);
  };
}
}  // namespace

AboutGame::AboutGame() : GUIScreenBasic(true) {
  name = "aboutgame";
  GUI::backscreen = "menu.main";
  Place(std::make_shared<SocialButtons>());
  Place(ButtonGUI::Create("menu.developers", "XXX"));
  // Each version points to the store of the other.
  if (GMS::PLATFORM == "pc")
    Place(ButtonGUI::Create("special.buyfull", "special.androidin", "", "", 0, Special()));
  else
    Place(ButtonGUI::Create("special.steamin", "XXX", "", "", 0, Special()));
  Place(ButtonGUI::Create("menu.back", "XXX"));
  Center();
}

DeepDevScreen::DeepDevScreen() : GUIScreenBasic(true) {
  name = "devscreen";
  GUI::backscreen = "menu.main";
  Place(ButtonGUI::Create("menu.back", "XXX"));
  Center();
  ListernerX([] { engine::Trace("GOOD BUY"); });
}
