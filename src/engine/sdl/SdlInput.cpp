/*
 * Turns SDL events into the engine's input events, at most one for each, with an empty InputEvent
 * for what is ignored. Translate is the entry point; it scales mouse and finger positions to stage
 * pixels with the sizes last given to SetSizes. Mouse and fingers share one touch numbering, in
 * which 0 is the mouse and fingers count from 1. The object owns the controllers it opens, keyed
 * by SDL's instance id, which their events carry too.
 */
#include "engine/sdl/SdlInput.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

// Keys other than letters and digits; codes in the Windows virtual-key numbering.
const std::unordered_map<SDL_Keycode, uint32_t>& KeyTable() {
  // Left and right Shift, Ctrl and Alt share one code, while the two GUI keys differ, and keypad
  // Enter (108) is distinct from Return (13).
  static const std::unordered_map<SDL_Keycode, uint32_t> table = {
      {SDLK_BACKSPACE, 8},
      {SDLK_TAB, 9},
      {SDLK_RETURN, 13},
      {SDLK_RETURN2, 13},
      {SDLK_LSHIFT, 16},
      {SDLK_RSHIFT, 16},
      {SDLK_LCTRL, 17},
      {SDLK_RCTRL, 17},
      {SDLK_LALT, 18},
      {SDLK_RALT, 18},
      {SDLK_PAUSE, 19},
      {SDLK_CAPSLOCK, 20},
      {SDLK_ESCAPE, 27},
      {SDLK_SPACE, 32},
      {SDLK_PAGEUP, 33},
      {SDLK_PAGEDOWN, 34},
      {SDLK_END, 35},
      {SDLK_HOME, 36},
      {SDLK_LEFT, 37},
      {SDLK_UP, 38},
      {SDLK_RIGHT, 39},
      {SDLK_DOWN, 40},
      {SDLK_PRINTSCREEN, 44},
      {SDLK_INSERT, 45},
      {SDLK_DELETE, 46},
      {SDLK_LGUI, 91},
      {SDLK_RGUI, 92},
      {SDLK_APPLICATION, 93},
      {SDLK_KP_0, 96},
      {SDLK_KP_1, 97},
      {SDLK_KP_2, 98},
      {SDLK_KP_3, 99},
      {SDLK_KP_4, 100},
      {SDLK_KP_5, 101},
      {SDLK_KP_6, 102},
      {SDLK_KP_7, 103},
      {SDLK_KP_8, 104},
      {SDLK_KP_9, 105},
      {SDLK_KP_MULTIPLY, 106},
      {SDLK_KP_PLUS, 107},
      {SDLK_KP_ENTER, 108},
      {SDLK_KP_MINUS, 109},
      {SDLK_KP_PERIOD, 110},
      {SDLK_KP_DIVIDE, 111},
      {SDLK_F1, 112},
      {SDLK_F2, 113},
      {SDLK_F3, 114},
      {SDLK_F4, 115},
      {SDLK_F5, 116},
      {SDLK_F6, 117},
      {SDLK_F7, 118},
      {SDLK_F8, 119},
      {SDLK_F9, 120},
      {SDLK_F10, 121},
      {SDLK_F11, 122},
      {SDLK_F12, 123},
      {SDLK_NUMLOCKCLEAR, 144},
      {SDLK_SCROLLLOCK, 145},
      {SDLK_SEMICOLON, 186},
      {SDLK_EQUALS, 187},
      {SDLK_COMMA, 188},
      {SDLK_MINUS, 189},
      {SDLK_PERIOD, 190},
      {SDLK_SLASH, 191},
      {SDLK_BACKQUOTE, 192},
      {SDLK_LEFTBRACKET, 219},
      {SDLK_BACKSLASH, 220},
      {SDLK_RIGHTBRACKET, 221},
      {SDLK_QUOTE, 222},
      {SDLK_AC_BACK, key::AndroidBack},
      {SDLK_MENU, key::AndroidMenu},
  };
  return table;
}

// SDL button -> the number in its id (see the header).
const std::unordered_map<int, int>& ButtonTable() {
  // The numbers 4 to 24 are each used once, so no two buttons share an id.
  static const std::unordered_map<int, int> table = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 16},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 17},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 18},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 19},
      {SDL_CONTROLLER_BUTTON_X, 4},
      {SDL_CONTROLLER_BUTTON_A, 5},
      {SDL_CONTROLLER_BUTTON_Y, 6},
      {SDL_CONTROLLER_BUTTON_START, 7},
      {SDL_CONTROLLER_BUTTON_B, 8},
      {SDL_CONTROLLER_BUTTON_BACK, 9},
      {SDL_CONTROLLER_BUTTON_GUIDE, 10},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 11},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 12},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, 13},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 14},
      {SDL_CONTROLLER_BUTTON_MISC1, 15},
      {SDL_CONTROLLER_BUTTON_PADDLE1, 20},
      {SDL_CONTROLLER_BUTTON_PADDLE2, 21},
      {SDL_CONTROLLER_BUTTON_PADDLE3, 22},
      {SDL_CONTROLLER_BUTTON_PADDLE4, 23},
      {SDL_CONTROLLER_BUTTON_TOUCHPAD, 24},
  };
  return table;
}

}  // namespace

// The keycode is tried first, so letters follow the player's layout; the physical position is only
// a fallback. 0 means the key has no code, and Translate then drops the event.
uint32_t TranslateKey(const SDL_Keysym& key) {
  SDL_Keycode k = key.sym;
  // SDL's letter keycodes are lower-case ASCII: q gives 'A' + 16 = 81, the code of 'Q'.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<uint32_t>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<uint32_t>('0' + (k - SDLK_0));
  const auto& table = KeyTable();
  if (auto it = table.find(k); it != table.end()) return it->second;
  // A Cyrillic (or other non-Latin) layout gives letters SDL has no Latin keycode for.
  SDL_Scancode s = key.scancode;
  // For example, the Russian ф key sits where A is on a US keyboard and gives 65.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<uint32_t>('A' + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<uint32_t>('1' + (s - SDL_SCANCODE_1));
  // SDL places the scancode of 0 after that of 9, so it cannot join the range above.
  if (s == SDL_SCANCODE_0) return '0';
  return 0;
}

// The A button gives BUTTON_5; a button 21, not in the table, would give BUTTON_46, clear of the
// table's highest number, 24.
std::string ControllerButtonId(int sdlButton) {
  const auto& table = ButtonTable();
  auto it = table.find(sdlButton);
  // Buttons a later SDL adds get numbers past the table's.
  int n = it != table.end() ? it->second : 25 + sdlButton;
  return "BUTTON_" + std::to_string(n);
}

std::string ControllerAxisId(int sdlAxis) {
  return "AXIS_" + std::to_string(sdlAxis);
}

// SDL axis values run from -32768 to 32767, so the lowest would land just under -1 without the
// clamp.
double ScaleAxis(int raw) {
  return std::clamp(raw / 32767.0, -1.0, 1.0);
}

SdlInput::~SdlInput() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

// Sizes are kept at 1 or more, so that StageX and StageY never divide by zero, even for a window
// reported as 0 wide.
void SdlInput::SetSizes(Size window, Size stage) {
  window_ = {std::max(1, window.width), std::max(1, window.height)};
  stage_ = {std::max(1, stage.width), std::max(1, stage.height)};
}

// With a window 960 wide and a stage 1920 wide, 100 becomes 200. The float comes first, so nothing
// is lost to integer division.
float SdlInput::StageX(float windowX) const {
  return windowX * stage_.width / window_.width;
}
float SdlInput::StageY(float windowY) const {
  return windowY * stage_.height / window_.height;
}

// The device index is only a position in SDL's current list and can shift; the instance id stays
// with the controller while it is connected, so that is the key.
InputEvent SdlInput::ControllerAdd(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return {};
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (controllers_.count(id)) {  // already open: SDL announces devices present at start-up too
    // SDL counts repeated opens of one controller, so this gives back the extra one and the stored
    // pointer stays open.
    SDL_GameControllerClose(controller);
    return {};
  }
  controllers_[id] = controller;
  const char* name = SDL_GameControllerName(controller);
  return ControllerAdded{static_cast<int>(id), name ? name : ""};
}

void SdlInput::ControllerRemove(SDL_JoystickID id) {
  auto it = controllers_.find(id);
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
}

InputEvent SdlInput::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key thus gives one press and one release.
      if (e.key.repeat) return {};
      uint32_t code = TranslateKey(e.key.keysym);
      if (!code) return {};
      return KeyEvent{code, e.type == SDL_KEYDOWN};
    }
    case SDL_TEXTINPUT:
      return TextEvent{e.text.text};

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also makes mouse events out of touches; the finger cases report those already, and
      // taking both would double each tap.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // The position is updated before the press check, so it stays current even when the event is
      // dropped.
      mouseX_ = StageX(static_cast<float>(e.button.x));
      mouseY_ = StageY(static_cast<float>(e.button.y));
      if (down == mouseDown_) return {};  // a release without a press (pressed outside the window)
      mouseDown_ = down;
      return TouchInput{0, down ? TouchPhase::Began : TouchPhase::Ended, mouseX_, mouseY_};
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return {};
      mouseX_ = StageX(static_cast<float>(e.motion.x));
      mouseY_ = StageY(static_cast<float>(e.motion.y));
      return TouchInput{0, mouseDown_ ? TouchPhase::Moved : TouchPhase::Hover, mouseX_, mouseY_};
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return {};
      float dy = e.wheel.preciseY;
      // Flipped ("natural") scrolling arrives with its sign reversed; this turns it back.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      if (dy == 0) return {};
      mouseX_ = StageX(static_cast<float>(e.wheel.mouseX));
      mouseY_ = StageY(static_cast<float>(e.wheel.mouseY));
      return WheelEvent{mouseX_, mouseY_, dy};
    }

    case SDL_FINGERDOWN: {
      // The reverse of the mouse filter: the mouse is already touch 0.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return {};
      // A new finger is inserted with 0, which means not numbered yet; one already in the map
      // keeps its number.
      int& n = fingers_[e.tfinger.fingerId];
      if (n == 0) {
        // The smallest number not held by a finger that is down: lifted fingers free theirs.
        int next = 1;
        // With fingers 1 and 3 down, a new one gets 2. The new entry's own 0 never matches, as the
        // search starts at 1.
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == next; }))
          ++next;
        n = next;
      }
      // SDL gives finger positions as fractions of the window, so the stage size alone scales
      // them.
      return TouchInput{n, TouchPhase::Began, e.tfinger.x * stage_.width, e.tfinger.y * stage_.height};
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      // A finger whose press was not taken has no number, so its moves and release are ignored
      // too.
      if (it == fingers_.end()) return {};
      // Copied first, because erasing the entry invalidates the iterator.
      int n = it->second;
      bool up = e.type == SDL_FINGERUP;
      if (up) fingers_.erase(it);
      return TouchInput{n, up ? TouchPhase::Ended : TouchPhase::Moved, e.tfinger.x * stage_.width,
                        e.tfinger.y * stage_.height};
    }

    case SDL_CONTROLLERDEVICEADDED:
      return ControllerAdd(e.cdevice.which);
    case SDL_CONTROLLERDEVICEREMOVED:
      // Here SDL passes the instance id, whereas the added event passes a device index.
      ControllerRemove(e.cdevice.which);
      return {};
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return ControlEvent{static_cast<int>(e.cbutton.which), ControllerButtonId(e.cbutton.button),
                          e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0 : 0.0, 0.0, 1.0};
    // Triggers rest at 0 and do not go negative in SDL, so they use only the upper half of this
    // range.
    case SDL_CONTROLLERAXISMOTION:
      return ControlEvent{static_cast<int>(e.caxis.which), ControllerAxisId(e.caxis.axis),
                          ScaleAxis(e.caxis.value), -1.0, 1.0};

    // Either reset can cost the contents of textures, so both are reported alike.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      return ContextLost{};
  }
  return {};
}

}  // namespace engine
