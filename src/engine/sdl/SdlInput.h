#pragma once
// Turns SDL events into the game's input events: key codes in the Windows virtual-key numbering,
// game-controller controls, the mouse and fingers as touch phases, the wheel and text input.
//
// Controller controls are named so that the default pad bindings ("button_16".."button_19" for
// the d-pad, "button_4" fire, "button_5" jump, "button_6" hero, "button_7" pause) fit a standard pad:
//   d-pad up, down, left, right   BUTTON_16, BUTTON_17, BUTTON_18, BUTTON_19
//   X, A, Y, Start                BUTTON_4, BUTTON_5, BUTTON_6, BUTTON_7
//   B, Back, Guide, LB, RB        BUTTON_8 .. BUTTON_12
//   left stick, right stick press BUTTON_13, BUTTON_14
//   misc, paddles 1-4, touchpad   BUTTON_15, BUTTON_20 .. BUTTON_24
//   sticks (left x, y, right x, y) AXIS_0 .. AXIS_3; triggers AXIS_4, AXIS_5
// Buttons report 0 or 1 (range 0..1); axes report -1..1 (range -1..1, triggers only reach 0..1).
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include "engine/InputEvents.h"
#include "engine/Platform.h"

namespace engine {

// The game's key code of an SDL key; 0 when the game has none. Letter and digit keys of a
// non-Latin layout fall back to their physical position, as Windows key codes do.
uint32_t TranslateKey(const SDL_Keysym& key);

// The control id of a controller button ("BUTTON_<n>", see above) or axis ("AXIS_<n>").
std::string ControllerButtonId(int sdlButton);
std::string ControllerAxisId(int sdlAxis);
// An SDL axis value (-32768..32767) as -1..1.
double ScaleAxis(int raw);

class SdlInput {
 public:
  SdlInput() = default;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  ~SdlInput();  // closes the controllers it opened

  // The window's size in SDL's mouse coordinates and the stage's size in pixels.
  void SetSizes(Size window, Size stage);

  // Translates one event; the empty event when it means nothing to the game (key repeats,
  // mouse events SDL makes up from touches, unknown keys). Opens controllers as they arrive.
  InputEvent Translate(const SDL_Event& event);
  // Translates and delivers to the engine.
  void Handle(const SDL_Event& event, Engine& engine) { Deliver(Translate(event), engine); }

  bool MouseDown() const { return mouseDown_; }
  int ActiveFingers() const { return static_cast<int>(fingers_.size()); }

 private:
  float StageX(float windowX) const;
  float StageY(float windowY) const;
  InputEvent ControllerAdd(int deviceIndex);
  void ControllerRemove(SDL_JoystickID id);

  Size window_{1, 1}, stage_{1, 1};
  bool mouseDown_ = false;
  float mouseX_ = 0, mouseY_ = 0;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> the game's finger 1..
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace engine
