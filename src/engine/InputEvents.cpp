/*
 * Routes one input event by the type its variant holds: listener lists for keys, wheel, text and
 * controls, the stage for touches, the renderer for a lost context. An empty event does nothing.
 */
#include "engine/InputEvents.h"

#include "engine/Engine.h"

namespace engine {

void Deliver(const InputEvent& event, Engine& engine) {
  struct Visitor {
    Engine& e;
    void operator()(std::monostate) {}
    void operator()(const KeyEvent& k) { e.input.keys.Dispatch(k); }
    void operator()(const TouchInput& t) {
      auto stage = e.stage;  // a handler may replace the stage
      if (stage) stage->RouteTouch(t.finger, t.phase, t.x, t.y);
    }
    void operator()(const WheelEvent& w) { e.input.wheel.Dispatch(w); }
    void operator()(const TextEvent& t) { e.input.text.Dispatch(t); }
    void operator()(const ControlEvent& c) { e.input.controls.Dispatch(c); }
    void operator()(const ControllerAdded& c) {
      // Recorded before the dispatch, so a listener reading the connected list already finds this
      // controller.
      e.input.connected.push_back(c);
      e.input.controllerAdded.Dispatch(c);
    }
    void operator()(ContextLost) {
      if (e.renderer) e.renderer->OnContextLost();
    }
  };
  std::visit(Visitor{engine}, event);
}

}  // namespace engine
