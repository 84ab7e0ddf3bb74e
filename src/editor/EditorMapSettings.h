#pragma once
// The background picture name saved with the own map, and the stage colour that goes with it.
#include <string>

#include "engine/Geometry.h"

namespace editor {

class EditorMapSettings {
 public:
  static constexpr engine::Rgb DEFAULT_COLOR = 0x94DBE9;
  // Takes the background of the map just read and sets the stage colour.
  EditorMapSettings();
  std::string background;

  // The stage colour of a background; none for a name the table does not know.
  static bool ColorOf(const std::string& background, engine::Rgb& color);
  // Sets the editor stage's colour for `background` (an unknown name leaves it as it is).
  static void ApplyColor(const std::string& background);
};

}  // namespace editor
