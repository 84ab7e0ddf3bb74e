#pragma once
// Shelf packing, the one placement rule of every run-time atlas.
//
// Pictures go left to right in rows with a gap of 1 pixel between neighbours and between rows.
// Before a picture is placed, when the current x plus its width passes the row-width limit, the
// row ends and the next one starts at x 0, 1 pixel below the tallest picture of the row. The
// sheet is as wide and high as the placed pictures reach; it has no height limit, and pictures
// are never rotated or trimmed.
#include <vector>

#include "engine/Geometry.h"
#include "engine/Picture.h"

namespace shell {

class ShelfPacker {
 public:
  // Row-width limits of the builders.
  static constexpr int kMovieLimit = 2045;  // whole asset movies (MagicMc)
  static constexpr int kFontLimit = 1023;   // a font's own glyph sheet (FontMaker)
  static constexpr int kAtlasLimit = 2000;  // the game and menu atlases

  // Every builder tests every picture against the limit, so a first picture wider than the
  // limit starts a new row 1 pixel below the top; MagicMc puts its first picture at the start
  // untested.
  enum class FirstPicture { Tested, Untested };

  explicit ShelfPacker(int rowLimit, FirstPicture first = FirstPicture::Tested, int startY = 0);

  // The place of the next picture of this size.
  engine::IntRect Place(int width, int height);

  int RowLimit() const { return limit_; }
  // The next free position: x in the current row, the top of the current row, and the height
  // of the tallest picture in it.
  int CurX() const { return curX_; }
  int CurY() const { return curY_; }
  int MaxY() const { return maxY_; }
  // How far the placed pictures reach.
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return count_; }

 private:
  int limit_;
  FirstPicture first_;
  int curX_ = 0, curY_ = 0, maxY_ = 0;
  int width_ = 0, height_ = 0, count_ = 0;
};

struct PlacedPicture {
  engine::Picture picture;
  int x = 0, y = 0;
};

// One transparent picture as wide and high as the pictures reach (and at least width x
// height), each drawn at its place; empty when nothing was placed and no size is asked for.
engine::Picture ComposeSheet(const std::vector<PlacedPicture>& placed, int width = 0, int height = 0);

}  // namespace shell
