/*
 * Turns the name on a button into what the menu does. Clikker takes the name as a route or as one
 * of two fixed commands, while Special handles actions outside plain navigation: pages in the
 * browser, the reset and the removal of the edited hero. Nothing is kept here between calls; the
 * state lives in GUI.
 */
#include "menu/GUIClikker.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "menu/GUI.h"
#include "menu/MenuSettings.h"
#include "menu/StGUI.h"
#include "menu/screens/SettingsScreens.h"
#include "shell/GMS.h"
#include "shell/RemoveCustomBody.h"

const std::vector<std::string>& GUIClikker::Navigable() {
  static const std::vector<std::string> keys = {
      "menu.main",      "menu.settings",    "menu.play",        "settings.lang",         "menu.generate",
      "menu.seasons",   "menu.campaign",    "settings.gamegui", "settings.cntrl",        "settings.game",
      "settings.sound", "settings.cntkeys", "menu.team",        "menu.creher",           "menu.minigames",
      "menu.mapeditor", "menu.aboutgame",   "menu.developers",  "settings.gamepadinput", "gp.lobby",
      "gp.login"};
  return keys;
}

void GUIClikker::Clikker(const std::string& name) {
  const auto& keys = Navigable();
  // A route that StGUI can build but this list lacks, such as "menu.edithero", falls through and
  // does nothing.
  if (std::find(keys.begin(), keys.end(), name) != keys.end()) {
    GUI::NavigateTo(name);
  } else if (name == "menu.exit") {
    GMS::CloseGame();
  } else if (name == "menu.back") {
    GUI::KeyBoardInput("backscreen");
  }
}

void GUIClikker::Special(const std::string& action) {
  if (action == "special.removebody") {
    RemoveBody();
  } else if (action == "special.fullreset") {
    if (!GMS::ResetApp()) Settings::ResetFailed();
  } else if (action == "menu.settings") {
    // Here the name opens the key settings, not the route of the same name that Clikker would
    // take.
    Clikker("settings.cntkeys");
  } else if (auto it = settings::MenuPages().find(action); it != settings::MenuPages().end()) {
    // The platform opens only web addresses.
    if (engine::Installed()) engine::Get().platform->OpenUrl(it->second);
  }
}

void GUIClikker::RemoveBody() {
  // Nothing is being edited: nothing to remove.
  if (!GUI::CURRENT_BODY) {
    engine::Trace("[NO HERO TO REMOVE]");
    return;
  }
  std::string name = GUI::CURRENT_BODY->name;
  // The editor's clean-up saves the hero; the file goes after that.
  StGUI::CleanScreen();
  RemoveCustomBody{name};
  // The hero lists are rebuilt before the team screen is made, so it starts from the lists as they
  // are after the removal.
  GUI::InitBodys();
  GUI::NavigateTo("menu.team");
}
