/*
 * Places pictures with a cursor that never returns to an earlier row, so the order of Place calls
 * decides the layout; ComposeSheet then paints pictures at the positions its caller supplies.
 */
#include "shell/ShelfPacker.h"

#include <algorithm>

namespace shell {

ShelfPacker::ShelfPacker(int rowLimit, FirstPicture first, int startY)
    : limit_(rowLimit), first_(first), curY_(startY) {}

engine::IntRect ShelfPacker::Place(int width, int height) {
  bool tested = count_ > 0 || first_ == FirstPicture::Tested;
  // With limit 100 and a start at y 0, a 60 x 20 picture leaves curX_ at 61: a width of 39 still
  // fits, 40 starts a row at y 21.
  if (tested && curX_ + width > limit_) {
    curX_ = 0;
    curY_ += maxY_ + 1;
    maxY_ = 0;
  }
  maxY_ = std::max(maxY_, height);
  engine::IntRect r{curX_, curY_, width, height};
  curX_ += width + 1;
  width_ = std::max(width_, r.x + width);
  height_ = std::max(height_, r.y + height);
  ++count_;
  return r;
}

engine::Picture ComposeSheet(const std::vector<PlacedPicture>& placed, int width, int height) {
  int w = std::max(0, width), h = std::max(0, height);
  for (const PlacedPicture& p : placed) {
    w = std::max(w, p.x + p.picture.Width());
    h = std::max(h, p.y + p.picture.Height());
  }
  engine::Picture sheet(w, h);
  for (const PlacedPicture& p : placed)
    sheet.Copy(p.picture, {0, 0, p.picture.Width(), p.picture.Height()}, p.x, p.y);
  return sheet;
}

}  // namespace shell
