#pragma once
// "disclaimer": the early-access note on black with an OK button; OK clears the stage, shows the
// maker's logo for two seconds (four ticks of 500 ms, 10 ms in debug mode) and opens the main menu.
#include <memory>
#include <string>

#include "engine/Display.h"
#include "engine/Loop.h"
#include "menu/GUIScreenBasic.h"

class Disclaimer : public GUIScreenBasic {
 public:
  static constexpr int TICKS = 4;
  static constexpr double TICK_MS = 500, DEBUG_TICK_MS = 10;

  Disclaimer();
  // The OK button: the logo in place of everything but the red background.
  static void OnOkLogos(const std::string& name);
};

// The maker's logo, centred on the stage. It owns the timer that leads on to the main menu, so
// the timer ends with it: a logo taken off the stage early (a navigation) leads nowhere.
class MakerLogo : public engine::Sprite {
 public:
  MakerLogo();
  bool Ticking() const { return timer_.Active(); }

 private:
  engine::TimerHandle timer_;
  engine::ListenerHandle removed_;
};
