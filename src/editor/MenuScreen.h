#pragma once
// The editor menu: test play, back to the menu, reset the map, and its close button.
#include "engine/Display.h"

namespace editor {

class MenuScreen : public engine::Sprite {
 public:
  static constexpr const char* NAME = "UpperMenuScreen";
  static constexpr engine::Rgb BACKDROP = 0x55B4DE;
  MenuScreen();
};

}  // namespace editor
