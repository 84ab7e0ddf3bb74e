#pragma once
// What the shell shares with the menu: the menu's colours (the start-up bar and the empty stage
// wear them) and the route keys of its screens (the mode hand-over keeps the last one). The menu's
// `GUI` names these same values, so both sides see one copy without the shell looking up.
#include <string>

#include "engine/Geometry.h"

namespace shell {

struct MenuLook {
  static constexpr engine::Rgb DEFCOLOR = 0xFFEDCB;   // text
  static constexpr engine::Rgb BADCOLOR = 0x440D00;   // dark
  static constexpr engine::Rgb BACKCOLOR = 0xA81F00;  // menu background
};

struct MenuRoute {
  // The route key of the screen on show, and the one the next menu start reopens.
  static inline std::string screen;
  static inline std::string LASTSCREEN;
};

}  // namespace shell
