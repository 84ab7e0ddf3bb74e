#pragma once
// One input event as the platform hands it to the game, whatever produced it (SDL, a script).
#include <variant>

#include "engine/Display.h"
#include "engine/Input.h"

namespace engine {

struct Engine;

// A finger (0 = the mouse) in stage pixels.
struct TouchInput {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  float x = 0, y = 0;
  bool operator==(const TouchInput&) const = default;
};

// The graphics context was lost; the renderer uploads its textures again.
struct ContextLost {};

using InputEvent = std::variant<std::monostate, KeyEvent, TouchInput, WheelEvent, TextEvent, ControlEvent,
                                ControllerAdded, ContextLost>;

// Sends the event to the engine's input listeners, its stage (touches) or its renderer.
void Deliver(const InputEvent& event, Engine& engine);

}  // namespace engine
