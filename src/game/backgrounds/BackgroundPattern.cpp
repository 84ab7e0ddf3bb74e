/*
 * Lays a grid of zoomed tiles once, then scrolls by shifting the whole sprite within one tile.
 * SetBackPosition in the base class sets the moves and calls MoveX and MoveY.
 */
#include "game/backgrounds/BackgroundPattern.h"

#include <cmath>

namespace game {

BackgroundPattern::BackgroundPattern(const engine::TexturePtr& picture, const BackgroundScreen& screen) {
  const double w = picture ? picture->Width() * screen.zoom : 0,
               h = picture ? picture->Height() * screen.zoom : 0;
  if (w < 1 || h < 1) return;  // nothing to tile
  partWide = static_cast<int>(std::lround(w));
  partHight = static_cast<int>(std::lround(h));
  // The extra column covers the gap a shift opens: an 800 pixel screen with 300 pixel tiles gets
  // 4, and 1200 - 300 still spans 800.
  const int columns = static_cast<int>(std::ceil(screen.width / w)) + 1;
  const int rows = static_cast<int>(std::ceil(screen.height / h)) + 1;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      auto image = engine::Image::Create(picture);
      image->scaleX = image->scaleY = static_cast<float>(screen.zoom);
      image->x = static_cast<float>(c * w);
      image->y = static_cast<float>(r * h);
      AddChild(image);
    }
}

void BackgroundPattern::MoveX() {
  if (partWide <= 0) return;
  // The offset keeps its fraction and only the drawn position is rounded, otherwise steps of 0.15
  // would be lost.
  offsetX_ = Wrap(offsetX_ + kParallax * moveX, partWide);
  x = static_cast<float>(std::round(offsetX_));
}

void BackgroundPattern::MoveY() {
  if (partHight <= 0) return;
  offsetY_ = Wrap(offsetY_ + kParallax * moveY, partHight);
  y = static_cast<float>(std::round(offsetY_));
}

}  // namespace game
