#pragma once
// The headless driver's input script: one event a line, "FRAME EVENT ARGS" (see README.md).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/InputEvents.h"

namespace headless {

struct ScriptStep {
  enum class Kind { Input, Screenshot, Quit };
  int line = 0;
  uint64_t frame = 0;
  Kind kind = Kind::Input;
  engine::InputEvent input;  // Kind::Input
  std::string file;          // Kind::Screenshot
};

struct Script {
  std::vector<ScriptStep> steps;  // in frame order
};

// Parses a whole script; false with "LINE: message" in `error` at the first bad line.
bool ParseScript(const std::string& text, Script& out, std::string& error);

}  // namespace headless
