#pragma once
// The land generator's dialog: a world, a width and a hill height, and "go".
#include <memory>
#include <string>

#include "engine/Display.h"

namespace editor {

class MapinatorMenu : public engine::Sprite {
 public:
  static constexpr const char* NAME = "mapGeneratorScreen";
  static constexpr engine::Rgb WIDE_RED = 0xFF2A2A, WHITE = 0xFFFFFF;
  static constexpr int kRedFrom = 150;

  MapinatorMenu();
  // One dialog action ("city", "jungle", "snow", "minwide", "pluswide", "minhi", "plushi", "go");
  // the values are clamped and shown first, whatever the action.
  void SetOutside(const std::string& action);

 private:
  std::shared_ptr<engine::TextField> wide_, hi_;
};

}  // namespace editor
