#include "menu/screens/MainMenu.h"

#include <cmath>

#include "menu/GUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/GameLogo.h"
#include "menu/popups/PopUpButton.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"

MainMenu::MainMenu() : GUIScreenBasic(true) {
  name = "mainmenu";
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  auto logo = std::make_shared<GameLogo>();
  logo->name = "gamelogo";
  Place(logo);
  nowy += std::trunc(logo->Height() / 10);
  auto play = ButtonGUI::Create("menu.play", "XXX");
  Place(play);
  Place(ButtonGUI::Create("menu.settings", "XXX"));
  Place(ButtonGUI::Create("menu.minigames", "XXX"));
  Place(ButtonGUI::Create("menu.exit", "XXX", "", "", GUI::BADCOLOR));
  Center();

  // The corner buttons stand outside the stack.
  auto about = ButtonGUI::Create("menu.aboutgame", "", "button-ask_00", "OFF");
  about->scaleX = about->scaleY = unit;
  about->x = static_cast<float>(GMS::screenX) - about->Width() - unit;
  about->y = unit;
  AddChild(about);
  auto lobby = ButtonGUI::Create("gp.lobby", "", "button-gPlay_00", "CLICK");
  const float h = lobby->Height() / lobby->scaleY;
  lobby->scaleX = lobby->scaleY = h > 0 ? play->Height() / h : unit;
  lobby->Smooth();
  lobby->x = 2 * unit;
  lobby->y = unit;
  AddChild(lobby);

  if (PlayerData::FIRSTRUN) {
    // Made here, before the navigation builds the screen's focus list: the question registers as
    // the current pop-up first, so its buttons and the menu's share that list.
    if (GMS::PLATFORM == "pc") {
      question_ = PopUpButton::Create("menu.askset", "menu.settings");
      AddChild(question_);
    }
    PlayerData::FIRSTRUN = false;
    PlayerData::Save();
  }
}
