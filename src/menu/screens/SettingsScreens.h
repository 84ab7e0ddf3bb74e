#pragma once
// The settings that live in the profile: "menu.settings" (language, full screen, sound, the ways
// to the other settings and the full reset), "settings.game" (particles, the hero switch after a
// death, bonus weapons) and "settings.cntrl" (control type, keys, the on-screen layout). Every
// change is saved at once.
#include <memory>
#include <string>

#include "menu/GUIScreenBasic.h"

class Settings : public GUIScreenBasic {
 public:
  Settings();
  // The pop-up that asks before the full reset.
  static void AskFullReset();
  // What the full reset shows when the folder could not be deleted (the game goes on).
  static void ResetFailed();
};

class GameSettings : public GUIScreenBasic {
 public:
  GameSettings();
};

class Control : public GUIScreenBasic {
 public:
  Control();
};
