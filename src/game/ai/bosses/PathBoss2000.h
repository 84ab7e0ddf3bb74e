#pragma once
// A patroller that runs through path cells, always firing: at each end it stops, turns and
// speeds up again by one pixel a second a frame.
#include "game/Body.h"

namespace game {

class PathBoss2000 {
 public:
  explicit PathBoss2000(Body& body);
};

}  // namespace game
