/*
 * Builds the three settings screens from switchers and buttons. Each switcher works with prefixed
 * texts such as "sn.true": the constructor turns the profile field into such a text to show the
 * present choice, and the handler turns the chosen text back, stores it in PlayerData and saves at
 * once. Changes that rebuild or remove the screen itself go through AfterDispatch. The full reset
 * is asked for here and its failure reported here.
 */
#include "menu/screens/SettingsScreens.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "menu/GUI.h"
#include "menu/PopUpBase.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/vSwitcher.h"
#include "menu/popups/PopUpButton.h"
#include "menu/popups/PopUpTextSimple.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Lang.h"
#include "shell/PlayerData.h"

namespace {

// The spelling must match the endings of the switcher values: true gives "true", which makes
// "sn.true" or "bw.true" behind a prefix.
std::string Flag(bool b) {
  return b ? "true" : "false";
}

// A switcher of value texts; `name` lets tests and the review sheet find it.
std::shared_ptr<vSwitcher> Switcher(const std::string& name, std::vector<std::string> values,
                                    std::vector<std::string> labels, const std::string& caption,
                                    const std::string& current, vSwitcher::OnSwitch onswitch) {
  auto s = std::make_shared<vSwitcher>(std::move(values), std::move(labels), caption, current,
                                       std::move(onswitch));
  s->name = name;
  return s;
}

// Work that takes the switcher's own screen away runs after the input that asked for it: the
// switcher is still inside its handler then.
void AfterDispatch(std::function<void()> fn) {
  // The loop runs the work later, once the current handler has returned. Without an installed
  // engine there is no loop to post to, so it runs right away.
  if (engine::Installed())
    engine::Get().loop.Post(std::move(fn));
  else
    fn();
}

void Button(GUIScreenBasic& screen, const std::string& name, ButtonGUI::Click click = nullptr) {
  // The name serves as the button's identity and picks its action unless a click handler is given;
  // Place puts it next in the screen's column.
  screen.Place(ButtonGUI::Create(name, "XXX", "", "", 0, std::move(click)));
}

}  // namespace

// ---------------------------------------------------------------- menu.settings

Settings::Settings() : GUIScreenBasic(true) {
  name = "settings";
  GUI::backscreen = "menu.main";
  Place(Switcher("language", {"lang.ru", "lang.en"}, {"menu.lang.ru", "menu.lang.en"}, "",
                 "lang." + PlayerData::LANGUAGE, [](const std::string& v) {
                   // Drops the five characters of "lang.", so "lang.en" is stored as "en". A new
                   // language needs a value with the same prefix.
                   PlayerData::LANGUAGE = v.substr(5);
                   PlayerData::Save();
                   Lang::SetLang(PlayerData::LANGUAGE);
                   // The screen is opened anew so that its controls are built after SetLang. The
                   // work is posted, and the player may have moved on before it runs, hence the
                   // test inside.
                   AfterDispatch([] {
                     // Only if the settings screen is still what the menu shows.
                     if (GUI::Running() && GUI::screen == "menu.settings") GUI::NavigateTo("menu.settings");
                   });
                 }));
  if (GMS::PLATFORM == "pc")
    Place(Switcher("fullscreen", {"fs.0", "fs.1"}, {"settings.gm.ss.0", "settings.gm.ss.1"}, "",
                   "fs." + std::to_string(PlayerData::FS), [](const std::string& v) {
                     // Saved before the restart below is posted, so the new choice is already in
                     // the profile when the platform runs again.
                     PlayerData::FS = v == "fs.1" ? 1 : 0;
                     PlayerData::Save();
                     AfterDispatch([] {
                       // The menu may have ended between the press and this moment, and then there
                       // is nothing to restart.
                       if (!GUI::Running()) return;
                       // Set before the menu is cleaned and run again, so the screen the player
                       // came from is still on record.
                       GUI::LASTSCREEN = "menu.settings";
                       GUI::Clean();
                       GMS::Run(GMS::PLATFORM);
                     });
                   }));
  Place(Switcher("sound", {"sn.false", "sn.true"}, {"settings.gm.snds.0", "settings.gm.snds.1"}, "",
                 "sn." + Flag(PlayerData::SOUND), [](const std::string& v) {
                   // Any text other than "sn.true" counts as off.
                   PlayerData::SOUND = v == "sn.true";
                   PlayerData::Save();
                   // Switching off also silences what is playing now. The engine and its audio are
                   // both tested, as either may be absent.
                   if (!PlayerData::SOUND && engine::Installed() && engine::Get().audio)
                     engine::Get().audio->StopAll();
                 }));
  Button(*this, "settings.cntrl");
  // Decided once, when the screen is built; a flag that changes later shows only after the screen
  // is opened again.
  if (KBControl::GamePadInput) Button(*this, "settings.gamepadinput");
  Button(*this, "settings.game");
  Button(*this, "menu.back");
  Center();

  // The reset button stands outside the column, in the lower right corner, and is added after
  // Center. Its scale is set before its place because Width and Height depend on it: on a screen
  // 320 wide, a button 16 wide with u = 2 gets x = 302.
  const float u = static_cast<float>(GMS::GUI_SCALE);
  auto reset = ButtonGUI::Create("restartfull", "XXX", "button-res_00", "OFF", 0,
                                 [](const std::string&) { AskFullReset(); });
  reset->scaleX = reset->scaleY = u;
  reset->x = static_cast<float>(GMS::screenX) - reset->Width() - u;
  reset->y = static_cast<float>(GMS::screenY) - reset->Height() - u;
  AddChild(reset);
}

// ---------------------------------------------------------------- settings.game

GameSettings::GameSettings() : GUIScreenBasic(true) {
  name = "gamesettings";
  GUI::backscreen = "menu.settings";
  Place(Switcher("particles", {"prt.0", "prt.1"}, {"settings.gm.parts.no", "settings.gm.parts.yes"},
                 "settings.gm.parts", "prt." + std::to_string(PlayerData::GRAFICS), [](const std::string& v) {
                   // Stored as a number, unlike the two switchers below: "prt.1" gives 1, anything
                   // else 0. The same number behind "prt." selects the current value when the
                   // screen is built.
                   PlayerData::GRAFICS = v == "prt.1" ? 1 : 0;
                   PlayerData::Save();
                 }));
  Place(Switcher("afterdeath", {"sad.false", "sad.true"}, {"no", "yes"}, "settings.gm.afterdeath",
                 "sad." + Flag(PlayerData::SWITCH_AFTER_DEATH), [](const std::string& v) {
                   // The comparison gives the bool directly: "sad.true" is true, "sad.false" is
                   // false.
                   PlayerData::SWITCH_AFTER_DEATH = v == "sad.true";
                   PlayerData::Save();
                 }));
  Place(Switcher("bonusweapon", {"bw.false", "bw.true"}, {"no", "yes"}, "settings.gm.bwep",
                 "bw." + Flag(PlayerData::BONUS_WEAPON), [](const std::string& v) {
                   PlayerData::BONUS_WEAPON = v == "bw.true";
                   PlayerData::Save();
                 }));
  Button(*this, "menu.back");
  Center();
}

// ---------------------------------------------------------------- settings.cntrl

Control::Control() : GUIScreenBasic(true) {
  name = "control";
  GUI::backscreen = "menu.settings";
  // The screen differs by platform: android gets the control type, pc gets the key bindings, and
  // any other has just the layout editor and the back button.
  if (GMS::PLATFORM == "android")
    Place(Switcher("controltype", {"regular", "touch"},
                   {"settings.cnttype.regular", "settings.cnttype.touch"}, "settings.cnttype",
                   PlayerData::CONTROLLER_TYPE, [](const std::string& v) {
                     // These values have no prefix, so the text is stored unchanged and must stay
                     // equal to what the profile holds.
                     PlayerData::CONTROLLER_TYPE = v;
                     PlayerData::Save();
                   }));
  if (GMS::PLATFORM == "pc") Button(*this, "settings.cntkeys");
  // Not a route of its own: the layout editor, told to come back here.
  Button(*this, "settings.setgs", [](const std::string&) {
    // The profile is saved before leaving for the editor; the second argument below names the
    // screen to return to.
    PlayerData::Save();
    GUI::NavigateTo("settings.gamegui", "settings.cntrl");
  });
  Button(*this, "menu.back");
  Center();
}

void Settings::AskFullReset() {
  if (!StGUI::STAGE) return;
  // Only asks. Nothing is reset here; the pop-up is given "special.fullreset" for its button, and
  // that press leads on.
  StGUI::STAGE->AddChild(PopUpButton::Create("special.fullreset.warning", "special.fullreset"));
}

void Settings::ResetFailed() {
  engine::Trace("[FULL RESET FAILED]");
  // After the press: the asking pop-up goes with the button that is still running.
  AfterDispatch([] {
    // Tested when the posted work runs, not when it was posted, since the stage may have gone in
    // between.
    if (!StGUI::STAGE) return;
    // CurrentPop does not own the pop-up, so the lock comes back empty if it has already gone. It
    // is closed before the note is added, so the two do not lie over each other.
    if (std::shared_ptr<PopUpBase> asked = GUI::CurrentPop.lock()) asked->OnClose("");
    StGUI::STAGE->AddChild(PopUpTextSimple::Create("special.fullreset.failed"));
  });
}
