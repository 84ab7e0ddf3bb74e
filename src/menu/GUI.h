#pragma once
// The menu module's shared state that the rest of the game names.
#include <string>

#include "engine/Geometry.h"

class GUI {
 public:
  static constexpr engine::Rgb DEFCOLOR = 0xFFEDCB;   // text
  static constexpr engine::Rgb BADCOLOR = 0x440D00;   // dark
  static constexpr engine::Rgb BACKCOLOR = 0xA81F00;  // menu background
  // The route key of the screen on show, and the one the next menu start reopens.
  static inline std::string screen;
  static inline std::string LASTSCREEN;
};
