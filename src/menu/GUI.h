#pragma once
// The menu module's shared state that the rest of the game names.
#include <string>

#include "engine/Geometry.h"
#include "shell/MenuLook.h"

class GUI {
 public:
  static constexpr engine::Rgb DEFCOLOR = shell::MenuLook::DEFCOLOR;    // text
  static constexpr engine::Rgb BADCOLOR = shell::MenuLook::BADCOLOR;    // dark
  static constexpr engine::Rgb BACKCOLOR = shell::MenuLook::BACKCOLOR;  // menu background
  // The route key of the screen on show, and the one the next menu start reopens (the shell's
  // hand-over keeps them, so they live there).
  static inline std::string& screen = shell::MenuRoute::screen;
  static inline std::string& LASTSCREEN = shell::MenuRoute::LASTSCREEN;
};
