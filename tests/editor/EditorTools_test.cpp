// Taps, drags, zoom and the drawing of cells.
#include <cmath>

#include "EditorFixture.h"
#include "editor/EditorActions.h"
#include "editor/EditorMapSettings.h"

namespace editortest {
namespace {

using editor::Duruzidev;
using editor::Editor;

// A row pairs a screen point with its cell, worked out as floor((m - layer) / (16 * zoom)) on each
// axis. At zoom 8 with the layer at x = -100, mouse x -229 lies 129 pixels left of the origin, and
// -129 / 128 rounds down to cell -2. Rounding toward zero instead would give the cells on both
// sides of the origin the same index 0.
TEST_F(EditorTest, ScreenPointsBecomeCellsAtEveryZoomAndOffset) {
  Open("cells");
  struct Case {
    double zoom;
    float layerX, layerY;
    int mx, my, x, y;
  } cases[] = {
      {1, 0, 0, 0, 0, 0, 0},         {1, 0, 0, 15, 15, 0, 0},
      {1, 0, 0, 16, 16, 1, 1},       {1, 0, 0, -1, -1, -1, -1},
      {3, 640, 360, 640, 360, 0, 0}, {3, 640, 360, 639, 359, -1, -1},
      {3, 640, 360, 687, 407, 0, 0}, {3, 640, 360, 688, 408, 1, 1},
      {8, -100, 50, -100, 50, 0, 0}, {8, -100, 50, -229, -79, -2, -2},
      {8, -100, 50, 27, 177, 0, 0},  {8, -100, 50, 28, 178, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.zoom) + " " + std::to_string(c.mx) + "," + std::to_string(c.my));
    // CellAt has to take the zoom from fScale: the layer's own scale is left as it was for all the
    // rows.
    Editor::fScale = c.zoom;
    Duruzidev::GameLayer->x = c.layerX;
    Duruzidev::GameLayer->y = c.layerY;
    int x = 0, y = 0;
    Editor::CellAt(c.mx, c.my, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST_F(EditorTest, EachBrushLandsOnItsLayerAndTheEraserClearsBoth) {
  Open("brush");
  struct Case {
    const char* tile;
    int layer;
  } cases[] = {{"ground-cityground", 3},
               {"ladders-wood", 3},
               {"bodybits-win", 3},
               {"bodybits-apoint", 3},
               {"bodybits-lever", 1}};
  // Each brush gets a column of its own in row -6, and x ends up as the number of columns the
  // eraser has to visit.
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    Command(std::string("$setbit#") + c.tile);
    ASSERT_TRUE(Editor::bit);
    TapCell(x, -6);
    EXPECT_EQ(TileAt(x, -6, c.layer), c.tile);
    // A tile for layer 1 must leave layer 3 empty at the same cell, which catches a brush that
    // writes to both.
    if (c.layer == 1) {
      EXPECT_EQ(TileAt(x, -6, 3), "");
    }
    EXPECT_TRUE(Duruzidev::Picture(c.layer, x, -6));
    ++x;
  }
  Command("removebrush");
  for (int i = 0; i < x; ++i) TapCell(i, -6);
  // The checks wait until all the taps are done and look at both layers, because the lever sits on
  // layer 1 and the other tiles on layer 3.
  for (int i = 0; i < x; ++i) {
    EXPECT_EQ(TileAt(i, -6, 3), "");
    EXPECT_EQ(TileAt(i, -6, 1), "");
    EXPECT_FALSE(Duruzidev::Picture(3, i, -6));
  }
  // The eraser takes a ground cell with the decoration on top of it ...
  ASSERT_NE(TileAt(3, 1, 5), "");
  // Rows grow downwards, so the decoration standing on cell (3, 2) is stored at (3, 1) on layer 5;
  // one tap has to remove both.
  TapCell(3, 2);
  EXPECT_EQ(TileAt(3, 2), "");
  EXPECT_EQ(TileAt(3, 1, 5), "");
  // ... and on an empty cell changes nothing but the decoration above it.
  world::Map::SetMapBit(7, -9, 5, world::Bits::Get("ground-cityground"));
  // Counted after the decoration is planted, so a drop of exactly one means the tap removed that
  // decoration and no other cell.
  const size_t cells = world::Map::CellCount();
  TapCell(7, -8);
  EXPECT_EQ(TileAt(7, -9, 5), "");
  EXPECT_EQ(world::Map::CellCount(), cells - 1);
}

// The limit holds for each axis and not for the distance: (10, 10) is about 14 pixels away and
// still a tap, while (11, 0) is already a drag.
TEST_F(EditorTest, ATouchThatMovesMoreThanTenPixelsPansInsteadOfPlacing) {
  Open("drag");
  Command("$setbit#brick-redb");
  struct Case {
    float dx, dy;
    bool tap;
  } cases[] = {{10, 0, true},  {0, 10, true},  {10, 10, true}, {-10, -10, true},
               {11, 0, false}, {0, 11, false}, {-11, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    const float startX = Duruzidev::GameLayer->x, startY = Duruzidev::GameLayer->y;
    engine::Point p = CellCentre(-8, -5);
    const size_t before = world::Map::CellCount();
    // Halves are cut to whole pixels, so 11 splits into 5 and 6, and -11 into -5 and -6. The first
    // half stays under the limit, which makes the second move the one that crosses it.
    const float hx = std::trunc(c.dx / 2), hy = std::trunc(c.dy / 2);
    Touch(engine::TouchPhase::Began, p.x, p.y);
    Touch(engine::TouchPhase::Moved, p.x + hx, p.y + hy);
    Touch(engine::TouchPhase::Moved, p.x + c.dx, p.y + c.dy);
    if (c.tap) {
      Touch(engine::TouchPhase::Ended, p.x + c.dx, p.y + c.dy);
      EXPECT_GT(world::Map::CellCount(), before);
      EXPECT_EQ(Duruzidev::GameLayer->x, startX);
      // Empties the cell again; with the tile still there, the next tap would have no new cell to
      // add and the count could not grow.
      world::Map::EditorDelete(-8, -5);
    } else {
      // A further move of 4 on both axes follows the crossing. For (-11, 3) the layer must end 2
      // left of its start (-6 + 4) and 6 below it (2 + 4); the release at the same point adds
      // nothing.
      Touch(engine::TouchPhase::Moved, p.x + c.dx + 4, p.y + c.dy + 4);
      Touch(engine::TouchPhase::Ended, p.x + c.dx + 4, p.y + c.dy + 4);
      EXPECT_EQ(world::Map::CellCount(), before);
      // The movement before the threshold is never applied: the crossing move's own step and
      // every later one are.
      EXPECT_EQ(Duruzidev::GameLayer->x, startX + (c.dx - hx) + 4);
      EXPECT_EQ(Duruzidev::GameLayer->y, startY + (c.dy - hy) + 4);
      Duruzidev::GameLayer->x = startX;
      Duruzidev::GameLayer->y = startY;
    }
  }
}

TEST_F(EditorTest, ZoomStepsByOneWithinOneToEightAboutTheMapOrigin) {
  Open("zoom");
  editor::EditorActions& actions = *Editor::EActions;
  const float ox = Duruzidev::GameLayer->x, oy = Duruzidev::GameLayer->y;
  struct Case {
    double from, add, to;
  } cases[] = {{3, 1, 4}, {3, -1, 2}, {1, -1, 1}, {8, 1, 8}, {7, 1, 8}, {2, -1, 1}};
  for (const Case& c : cases) {
    Editor::fScale = c.from;
    // The zoom is kept twice, in fScale and in the layer's scale. Both are set to the same start
    // because ZoomUnZoom has to update both.
    Duruzidev::GameLayer->scaleX = Duruzidev::GameLayer->scaleY = static_cast<float>(c.from);
    actions.ZoomUnZoom(c.add, 10, 10, true);
    EXPECT_EQ(Editor::fScale, c.to);
    EXPECT_EQ(Duruzidev::GameLayer->scaleX, c.to);
    // The layer's position must stay put whatever point is passed in, here (10, 10), so the map
    // origin keeps its place on the screen.
    EXPECT_EQ(Duruzidev::GameLayer->x, ox);
    EXPECT_EQ(Duruzidev::GameLayer->y, oy);
  }
  // The wheel anywhere, and the buttons, step by one; a zero turn does nothing.
  Editor::fScale = 3;
  Duruzidev::GameLayer->scaleX = Duruzidev::GameLayer->scaleY = 3;
  // Only the direction of the turn counts: 2.5 takes the zoom from 3 to 4, and later -1 and then
  // the button take it to 3 and 2.
  engine::Get().input.wheel.Dispatch({5, 5, 2.5f});
  EXPECT_EQ(Editor::fScale, 4);
  engine::Get().input.wheel.Dispatch({5, 5, 0});
  EXPECT_EQ(Editor::fScale, 4);
  engine::Get().input.wheel.Dispatch({5, 5, -1});
  Command("zoomdown");
  EXPECT_EQ(Editor::fScale, 2);
  int x = 0, y = 0;
  Editor::CellAt(static_cast<int>(ox), static_cast<int>(oy), x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // Once the editor has closed the wheel reaches nothing.
  Leave("exit");
  // fScale is static and can still be read after closing, so a listener left behind would show up
  // here as a zoom of 3.
  engine::Get().input.wheel.Dispatch({5, 5, 1});
  EXPECT_EQ(Editor::fScale, 2);
  EXPECT_EQ(engine::Get().input.wheel.Size(), 0u);
}

TEST_F(EditorTest, CellsAreDrawnOncePerLayerWithTheirEdgeOrAlternativePicture) {
  Open("draw");
  world::MapBitPtr cell = Cell(0, 2);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(cell->bit->edge);
  // Taken while the cell already has its picture, so the two extra draws must replace that picture
  // and not add to it.
  const size_t count = Duruzidev::PictureCount(3);
  Duruzidev::DrawMb(cell);
  Duruzidev::DrawMb(cell);
  EXPECT_EQ(Duruzidev::PictureCount(3), count);
  engine::Image* picture = Duruzidev::Picture(3, 0, 2);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->x, 0);
  // Pictures are placed in map pixels, row 2 * 16 = 32, without the zoom, which belongs to the
  // layer's scale.
  EXPECT_EQ(picture->y, 32);
  EXPECT_EQ(picture->GetTexture(), Duruzidev::atlas->GetTexture("ground-cityground_t"));

  // The picture name is the tile name, an underscore and a suffix. The suffix is the edge text
  // only when the tile has edges and the text is not empty; otherwise it is the mask number, so an
  // edge tile with no edge text and mask 2 gives "t_2".
  struct Case {
    bool edgeTile;
    const char* edge;
    int mask;
    const char* picture;
  } cases[] = {{true, "fv", 0, "t_fv"}, {true, "", 2, "t_2"}, {false, "l", 1, "t_1"}, {false, "", 0, "t_0"}};
  for (const Case& c : cases) {
    world::MapBit mb;
    auto bit = std::make_shared<world::Bit>();
    bit->name = "t";
    bit->edge = c.edgeTile;
    mb.bit = bit;
    mb.edge = c.edge;
    mb.mask = c.mask;
    EXPECT_EQ(Duruzidev::PictureName(mb), c.picture);
  }
  // The over-body decorations sit eight map pixels lower.
  EXPECT_EQ(Duruzidev::GameLayer->GetChildAt(5)->y, 8);
  Duruzidev::DeleteMb(nullptr);
}

TEST_F(EditorTest, TheStageColourFollowsTheBackground) {
  struct Case {
    const char* background;
    engine::Rgb color;
  } cases[] = {
      {"bluecity", 0x94DBE9}, {"jungle", 0xF2FFC2}, {"snowforest", 0x9BA4F5}, {"bluemountains", 0x94DBE9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.background);
    // The map holds nothing but its background entry, so the colour can come from nowhere else.
    WriteMap(c.background,
             std::string("<map><infos><info name=\"back\" value=\"") + c.background + "\"/></infos></map>");
    Open(c.background);
    EXPECT_EQ(Editor::st->color, c.color);
    // Two of the backgrounds share a colour, and only this comparison of names tells them apart.
    EXPECT_EQ(Editor::mapSettings->background, c.background);
    Leave("exit");
  }
}

}  // namespace
}  // namespace editortest
