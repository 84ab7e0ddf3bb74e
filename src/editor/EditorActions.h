#pragma once
// The editor's command dispatcher: every editor button's name is a command carried out here.
#include <string>

#include "engine/Display.h"

namespace editor {

class EditorActions {
 public:
  static constexpr double minScale = 1;
  static constexpr double maxScale = 8;

  EditorActions();

  // The command is the name of the event's target when that is an editor button, else XV.
  // An empty command does nothing.
  void onClick(const engine::Event* e = nullptr, const std::string& XV = "");
  // Changes the zoom by `add` within 1..8 about the map origin's place on the screen; the point
  // and the centring flag do not change the result.
  void ZoomUnZoom(double add, double fx = 0, double fy = 0, bool centr = false);
};

}  // namespace editor
