/*
 * Checks that pictures are placed from left to right in rows with one-pixel gaps, and that a sheet
 * is composed from pictures at given spots. The packer keeps the state of the current row between
 * calls, so the order of the Place calls decides each position.
 */
#include "shell/ShelfPacker.h"

#include <gtest/gtest.h>

namespace {

using shell::ShelfPacker;
using First = ShelfPacker::FirstPicture;

struct Size {
  int w, h;
};
struct Spot {
  int x, y;
};

// In the first case the next free x after two pictures of width 4 is 10, and 10 + 3 exceeds the
// limit of 10, so the row breaks to y = 0 + 5 + 1 = 6. A tested first picture of width 12 breaks
// the still empty row and lands at y = 0 + 0 + 1 = 1.
TEST(ShelfPacker, PlacesInRowsWithOnePixelGaps) {
  struct Case {
    const char* what;
    int limit;
    First first;
    int startY;
    std::vector<Size> sizes;
    std::vector<Spot> spots;
    int width, height;
  } cases[] = {
      {"row break below the tallest",
       10,
       First::Tested,
       0,
       {{4, 3}, {4, 5}, {3, 2}},
       {{0, 0}, {5, 0}, {0, 6}},
       9,
       8},
      {"exactly at the limit still fits",
       10,
       First::Tested,
       0,
       {{5, 1}, {4, 1}, {1, 1}},
       {{0, 0}, {6, 0}, {0, 2}},
       10,
       3},
      {"a wide first picture is tested", 10, First::Tested, 0, {{12, 2}, {1, 1}}, {{0, 1}, {0, 4}}, 12, 5},
      {"MagicMc's first picture is not", 10, First::Untested, 0, {{12, 2}, {1, 1}}, {{0, 0}, {0, 3}}, 12, 4},
      {"only the first is spared", 10, First::Untested, 0, {{3, 1}, {12, 2}}, {{0, 0}, {0, 2}}, 12, 4},
      {"rows start below a given top", 10, First::Tested, 20, {{3, 3}, {9, 1}}, {{0, 20}, {0, 24}}, 9, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShelfPacker packer(c.limit, c.first, c.startY);
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      engine::IntRect r = packer.Place(c.sizes[i].w, c.sizes[i].h);
      EXPECT_EQ(r.x, c.spots[i].x) << i;
      EXPECT_EQ(r.y, c.spots[i].y) << i;
      EXPECT_EQ(r.width, c.sizes[i].w);
      EXPECT_EQ(r.height, c.sizes[i].h);
    }
    EXPECT_EQ(packer.Width(), c.width);
    // The height counts from 0, not from startY: the last case gives 24 + 1 = 25.
    EXPECT_EQ(packer.Height(), c.height);
    EXPECT_EQ(packer.Count(), static_cast<int>(c.sizes.size()));
  }
}

TEST(ShelfPacker, ExposesTheRowState) {
  ShelfPacker packer(ShelfPacker::kAtlasLimit);
  packer.Place(30, 7);
  packer.Place(10, 9);
  EXPECT_EQ(packer.CurX(), 42);
  EXPECT_EQ(packer.CurY(), 0);
  EXPECT_EQ(packer.MaxY(), 9);
  // 42 + 1990 = 2032 is beyond the limit, so a new row starts at y = 0 + 9 + 1 = 10, and MaxY
  // starts again with this picture's height.
  packer.Place(1990, 2);
  EXPECT_EQ(packer.CurX(), 1991);
  EXPECT_EQ(packer.CurY(), 10);
  EXPECT_EQ(packer.MaxY(), 2);
}

TEST(ShelfPacker, ComposesTheSheetOfThePlacedPictures) {
  engine::Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  engine::Picture sheet =
      shell::ComposeSheet({{engine::Picture(2, 3, red), 0, 0}, {engine::Picture(4, 1, blue), 3, 5}});
  // The sheet just reaches the far edges of the pictures: 3 + 4 = 7 wide and 5 + 1 = 6 high.
  // Pixels that no picture covers keep the default value.
  ASSERT_EQ(sheet.Width(), 7);
  ASSERT_EQ(sheet.Height(), 6);
  EXPECT_EQ(sheet.At(1, 2), red);
  EXPECT_EQ(sheet.At(6, 5), blue);
  EXPECT_EQ(sheet.At(2, 0), engine::Pixel{});
  EXPECT_TRUE(shell::ComposeSheet({}).Empty());
}

}  // namespace
