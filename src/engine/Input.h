#pragma once
// Input events as the game sees them. Key codes follow the Windows virtual-key numbering
// (letters 65-90, digits 48-57, space 32, Escape 27, F1-F12 112-123); the platform translates.
// Touches and the mouse reach the display tree as touch phases (see Display.h).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CallbackList.h"

namespace engine {

// A few named codes the game refers to.
namespace key {
constexpr uint32_t Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Control = 17, Alternate = 18, Escape = 27,
                   Space = 32, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46, F1 = 112, F12 = 123;
constexpr uint32_t AndroidMenu = 0x1000012, AndroidBack = 0x1000016;
}  // namespace key

struct KeyEvent {
  uint32_t code = 0;
  bool down = true;
  // A handler sets this to stop the platform's own handling (the Android back key).
  mutable bool preventDefault = false;
};

// A control of a game controller changed: a button (min 0, max 1) or an axis (min -1, max 1).
struct ControlEvent {
  int device = 0;
  std::string id;  // "BUTTON_0".. / "AXIS_0"..: the game lower-cases it for its control names
  double value = 0;
  double minValue = 0;
  double maxValue = 1;
};

// The listeners of one kind of input event; Add returns a handle typed by the event
// (engine/Handle.h), so a key listener's handle is no wheel listener's.
template <class Event>
using EventList = CallbackList<Event, const Event&>;
template <class Event>
using InputHandle = Handle<Event>;

struct WheelEvent {
  float x = 0, y = 0;  // pointer position in stage pixels
  float delta = 0;     // positive away from the user
};

struct TextEvent {
  std::string text;  // UTF-8
};

struct ControllerAdded {
  int device = 0;
  std::string name;
};

// The native stage's input listeners.
struct Input {
  EventList<KeyEvent> keys;
  EventList<ControllerAdded> controllerAdded;
  EventList<ControlEvent> controls;
  EventList<WheelEvent> wheel;
  EventList<TextEvent> text;
  bool controllersSupported = true;
  // Every controller connected so far, in order: a pad plugged in before the application
  // listens (its event comes with the first events of the run) is still found.
  std::vector<ControllerAdded> connected;
  void Clear() {
    keys.Clear();
    controllerAdded.Clear();
    controls.Clear();
    wheel.Clear();
    text.Clear();
  }
};

}  // namespace engine
