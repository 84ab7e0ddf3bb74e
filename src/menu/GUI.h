#pragma once
// The menu mode: its start and tear-down, the navigation state, the one current pop-up, the hero
// lists and the colours. There is one menu at a time, so all of it is static.
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Geometry.h"
#include "game/Body.h"
#include "menu/GUIClikker.h"
#include "menu/GUIKeyboardInput.h"
#include "shell/MenuLook.h"

class PopUpBase;

class GUI {
 public:
  static constexpr engine::Rgb DEFCOLOR = shell::MenuLook::DEFCOLOR;    // text
  static constexpr engine::Rgb BADCOLOR = shell::MenuLook::BADCOLOR;    // dark
  static constexpr engine::Rgb BACKCOLOR = shell::MenuLook::BACKCOLOR;  // menu background
  // The route key of the screen on show, and the one the next menu start reopens (the shell's
  // hand-over keeps them, so they live there).
  static inline std::string& screen = shell::MenuRoute::screen;
  static inline std::string& LASTSCREEN = shell::MenuRoute::LASTSCREEN;
  static inline std::string backscreen;
  // The value the screen on show was built with (a debug rebuild keeps it).
  static inline std::string screenValue;

  static inline std::weak_ptr<PopUpBase> CurrentPop;
  // Set while a name input has the keyboard: then no key but the back action reaches KEYER.
  static inline std::weak_ptr<bool> TYPING;
  static inline std::unique_ptr<GUIClikker> CLIKKER;
  static inline std::unique_ptr<GUIKeyboardInput> KEYER;
  static inline std::vector<game::BodyPtr> HEROES;  // every hero of the catalogue, by price
  static inline std::vector<std::string> HERO_NAMES;
  static inline game::BodyPtr CURRENT_BODY;  // the own hero being edited
  // The menu's GPU stage.
  static inline std::shared_ptr<engine::Stage> stage;

  // Starts the menu on a screen ("" is the disclaimer; a remembered screen wins).
  static void Run(const std::string& screen);
  static void NavigateTo(const std::string& route, const std::string& value = "");
  // The back action: closes the current pop-up, else goes to `backscreen`.
  static void BackScreen();
  static void KeyBoardInput(const std::string& action);
  // The menu's developer keys (debug mode): "screenshot", "headlines", "rebuild", "firstrun",
  // "reloadmenu"; the sound models have nothing to reload yet.
  static void DeveloperKey(const std::string& action);
  static void SetCurrentPopUp(const std::shared_ptr<PopUpBase>& pop);
  static void UnSetCurrentPopUp();
  static void InitBodys();
  // Tears the menu down before a hand-over to the game or the editor.
  static void Clean();

  // The error screen for a menu file that could not be used (a start that cannot go on).
  static void FailStart(const std::string& what);
  static bool Running() { return stage != nullptr; }
  static void Reset();
};
