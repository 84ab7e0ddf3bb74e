#pragma once
// Real-valued points and rectangles of the game's records, in world pixels with y downward.

namespace game {

struct Point {
  double x = 0, y = 0;
};

struct Rectangle {
  double x = 0, y = 0, width = 0, height = 0;
};

}  // namespace game
