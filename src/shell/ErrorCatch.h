#pragma once
// The full-screen error text: shown on top of everything, never taken down.
#include <string>

class ErrorCatch {
 public:
  static inline const std::string NAME = "errorcatch";
  static constexpr unsigned BACKGROUND = 0x007EB4;
  static constexpr unsigned TEXT_COLOR = 0xFFFFFF;
  static constexpr float FONT_SIZE = 15;

  explicit ErrorCatch(const std::string& message);
  // The screen's text for a message.
  static std::string ScreenText(const std::string& message);
};
