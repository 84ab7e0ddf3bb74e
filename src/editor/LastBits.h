#pragma once
// The recent-tiles bar at the bottom of the editor: the last five tiles chosen, newest on the
// left, kept in the profile (oldest first) between runs.
#include <vector>

#include "engine/Display.h"
#include "world/Bit.h"

namespace editor {

class LastBits : public engine::Sprite {
 public:
  static constexpr int kShown = 5;
  static constexpr float kWidth = 88, kHeight = 19;  // in bar units, the border included

  LastBits();
  std::vector<world::BitPtr> arr;  // most recent first, each tile once

  // Fills the bar from the profile's list.
  void ReadSave();
  // Puts a tile first; with `resetlb` the profile's list is written anew.
  void UpDate(const world::BitPtr& xf, bool resetlb = true);

 private:
  std::shared_ptr<engine::Sprite> buttons_;
};

}  // namespace editor
