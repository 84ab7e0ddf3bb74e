#include "game/mode/Focus.h"

#include <cmath>
#include <limits>

#include "shell/GMS.h"
#include "world/Map.h"

namespace game {

void Focus::SetFocus(double px, double py, bool isFixed) {
  fixed = isFixed;
  x = px;
  y = py;
  const world::RealPoint lo = world::Map::POINT_MIN, hi = world::Map::POINT_MAX;
  if (!(lo.x <= hi.x && lo.y <= hi.y)) {
    // No collision layer: nothing to keep the view inside.
    constexpr double inf = std::numeric_limits<double>::infinity();
    minY = maxX = inf;
    minX = -inf;
    return;
  }
  const double halfW = ::GMS::screenX / 2 / ::GMS::GAME_SCALE;
  const double halfH = ::GMS::screenY / 2 / ::GMS::GAME_SCALE;
  minY = std::trunc((hi.y + 1) * 16 - halfH - 4);
  minX = std::trunc(lo.x * 16 + halfW + 4);
  maxX = std::trunc((hi.x + 1) * 16 - halfW - 4);
}

void Focus::Frame(double tx, double ty) {
  if (fixed) {
    x = tx;
    y = ty;
  } else {
    // Whole pixels, halves upwards, then a fifth of the way.
    x += std::floor(tx - x + 0.5) / 5;
    y += std::floor(ty - y + 0.5) / 5;
  }
  if (y > minY) y = minY;
  if (x < minX) x = minX;
  if (x > maxX) x = maxX;
}

}  // namespace game
