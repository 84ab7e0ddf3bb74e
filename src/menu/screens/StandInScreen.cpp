/*
 * Builds a plain screen from a route key: a caption, one button for each linked route and a back
 * button. The constructor takes the routes from the fixed table in Links and centres the controls
 * once they have all been placed. Opening the main menu this way also ends the first-run state in
 * the saved profile.
 */
#include "menu/screens/StandInScreen.h"

#include <algorithm>
#include <map>

#include "engine/Display.h"
#include "menu/GUI.h"
#include "menu/GUIClikker.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"

std::vector<std::string> StandInScreen::Links(const std::string& route) {
  static const std::map<std::string, std::vector<std::string>> links = {
      {"disclaimer", {"menu.main"}},
      {"menu.main",
       {"menu.play", "menu.settings", "menu.minigames", "menu.aboutgame", "gp.lobby", "menu.exit"}},
      {"menu.play", {"menu.team", "menu.seasons", "menu.generate", "menu.mapeditor"}},
      {"menu.aboutgame", {"menu.developers"}},
      {"menu.settings", {"settings.lang", "settings.cntrl", "settings.game", "settings.gamepadinput"}},
      {"settings.cntrl", {"settings.cntkeys", "settings.gamegui"}},
      {"settings.lang", {"settings.gamegui"}},
      {"settings.gamegui", {"disclaimer"}},
      {"gp.lobby", {"gp.login"}},
  };
  // A route missing from the table gives an empty list, so its screen shows just the caption and
  // the back button.
  auto it = links.find(route);
  return it == links.end() ? std::vector<std::string>{} : it->second;
}

StandInScreen::StandInScreen(const std::string& route, const std::string& value) : GUIScreenBasic(true) {
  name = "standin";
  GUI::backscreen = StGUI::cameFrom;
  // The main menu is where a first start ends.
  if (route == "menu.main" && PlayerData::FIRSTRUN) {
    // Cleared before the save, so the stored profile has it off and later visits skip this write.
    PlayerData::FIRSTRUN = false;
    PlayerData::Save();
  }
  const std::string title = value.empty() ? route : route + " (" + value + ")";
  auto caption =
      engine::TextField::Create(static_cast<float>(GMS::screenX), 24 * static_cast<float>(GMS::GUI_SCALE),
                                title, "gorb", 18 * static_cast<float>(GMS::GUI_SCALE), GUI::DEFCOLOR);
  caption->name = "caption";
  Place(caption, true, false);
  const auto& navigable = GUIClikker::Navigable();
  for (const std::string& link : Links(route)) {
    // Routes no button may name are opened directly.
    bool direct =
        link != "menu.exit" && std::find(navigable.begin(), navigable.end(), link) == navigable.end();
    ButtonGUI::Click click = nullptr;
    if (direct) click = [](const std::string& n) { GUI::NavigateTo(n); };
    auto button = ButtonGUI::Create(link, "", "", "", 0, click);
    button->Label()->SetText(link);
    Place(button);
  }
  Place(ButtonGUI::Create("menu.back", "XXX"));
  Center();
}
