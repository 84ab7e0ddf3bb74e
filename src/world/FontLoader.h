#pragma once
// Loads the two font clips that the bitmap-font maker turns into fonts.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "world/MovieLoader.h"

namespace world {

class FontLoader {
 public:
  // Font name ("gorb", "pixomamoder") -> its clip; none after Clean.
  static std::optional<std::map<std::string, MovieHandle>> fontmc;
  // Shows a failed font load to the player (the full-screen error text); unset, it only traces.
  static std::function<void(const std::string& text)> onError;

  static const std::vector<std::string>& Fonts();
  // Loads both clips at once; `onload` runs when both are stored, never after a failure.
  static void Load(std::function<void()> onload);
  static void Clean();
  static void Reset();
};

}  // namespace world
