#pragma once
// Rays: a line of one sprite effect repeated from one point to another.
#include <string>
#include <string_view>

#include "game/Point.h"

namespace game {

class LaserFx {
 public:
  // ceil(length / picture width) copies turned to the direction, each flipped at random when
  // `scaleble`; then `ending` at `to` and `starting` at `from`. A picture without width draws no
  // copy (noted once) and still plays both ends.
  static void FxRay(Point from, Point to, std::string_view effect, std::string_view ending = "",
                    std::string_view starting = "", bool scaleble = true);
};

}  // namespace game
