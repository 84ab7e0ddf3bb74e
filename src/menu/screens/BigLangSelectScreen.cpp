/*
 * Offers one button per language code, and the button's name doubles as the code passed to Choose.
 */
#include "menu/screens/BigLangSelectScreen.h"

#include "menu/GUI.h"
#include "menu/controls/ButtonGUI.h"
#include "shell/Lang.h"
#include "shell/PlayerData.h"

BigLangSelectScreen::BigLangSelectScreen() : GUIScreenBasic(false) {
  for (const char* language : {"ru", "en"}) {
    auto b = ButtonGUI::Create(language, std::string("menu.lang.") + language, "", "", 0xFFFFFF,
                               [](const std::string& name) { Choose(name); });
    Place(b);
  }
  Center();
}

void BigLangSelectScreen::Choose(const std::string& language) {
  PlayerData::LANGUAGE = language;
  Lang::SetLang(language);
  // The language must be set before this call to be part of what is saved.
  PlayerData::Save();
  GUI::NavigateTo("settings.gamegui", "");
}
