/*
 * Checks how tile pictures become named atlas entries, and from which source pixels the edge
 * variants are built. The atlas tests publish tiles first, then call MakeAtlas with pictures keyed
 * by tile name plus suffix. Results come back two ways: the packer callback collects names and
 * pictures, while sizes, frame counts and flags are written into the published tile records. The
 * last test calls BitsEdgeMaker directly and needs no tiles. Source pictures carry their own
 * coordinates as colours, so one pixel shows which piece was copied.
 */
#include "world/BitsAtlas.h"

#include "WorldTestSupport.h"
#include "world/BitsEdgeMaker.h"

namespace world {
namespace {

using engine::Picture;
using engine::Pixel;
using test::MakeBit;
using test::Publish;
using test::WorldTest;

// Every pixel tells where it came from: red = x, green = y, blue = which picture.
Picture Coded(int w, int h, uint8_t tag) {
  // Coordinates are stored as bytes, so beyond 256 columns or rows the codes would repeat; the
  // widest picture here has 192.
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.Set(x, y, {uint8_t(x), uint8_t(y), tag, 255});
  return p;
}

// Keeps the names in the order they were packed, repeats included, while a repeated name would
// overwrite its picture.
struct Packed {
  std::vector<std::string> names;
  std::map<std::string, Picture> pictures;
  // The callback holds a pointer to this object, which must outlive the MakeAtlas call. Each
  // picture is copied, so it can be examined afterwards.
  BitsAtlas::Packer Packer() {
    return [this](const Picture& p, const std::string& name) {
      names.push_back(name);
      pictures[name] = p;
    };
  }
};

class BitsAtlasTest : public WorldTest {};

// The base takes number 0 and the numbered inputs move up by one: input _0 becomes _1 and input _1
// becomes _2. Input _3 is left out because _2 is missing and the numbering ends at the first gap.
TEST_F(BitsAtlasTest, StaticTileGetsItsBaseThenAlternatives) {
  BitPtr tile = MakeBit("g-stone", 0, 0);
  Publish({tile});
  Packed packed;
  BitsAtlas::MakeAtlas({{"g-stone", Coded(16, 16, 1)},
                        {"g-stone_0", Coded(16, 16, 2)},
                        {"g-stone_1", Coded(16, 16, 3)},
                        {"g-stone_3", Coded(16, 16, 4)}},
                       packed.Packer());
  EXPECT_EQ(packed.names, (std::vector<std::string>{"g-stone_0", "g-stone_1", "g-stone_2"}));
  // Blue 3 marks the picture that was handed in as g-stone_1.
  EXPECT_EQ(packed.pictures["g-stone_2"].At(0, 0).b, 3);
  EXPECT_EQ(tile->alternative, 3);
  EXPECT_EQ(tile->w, 16);
  EXPECT_EQ(tile->h, 16);
  EXPECT_FALSE(tile->edge);
}

// The base counts as one alternative and the strip adds its width divided by the tile's: 1 + 64 /
// 16 = 5 for the small tile, 1 + 64 / 32 = 3 for the big one.
TEST_F(BitsAtlasTest, WideStripAddsOneAlternativePerTileWidth) {
  BitPtr small = MakeBit("g-small", 0, 0), big = MakeBit("g-big", 0, 0);
  Publish({small, big});
  Packed packed;
  BitsAtlas::MakeAtlas({{"g-small", Coded(16, 16, 1)},
                        {"g-small_wide", Coded(64, 16, 2)},
                        {"g-big", Coded(32, 16, 1)},
                        {"g-big_wide", Coded(64, 16, 2)}},
                       packed.Packer());
  EXPECT_EQ(small->alternative, 5);
  EXPECT_EQ(big->alternative, 3);
  EXPECT_EQ(packed.pictures["g-small_4"].At(0, 0).r, 48);  // the fourth piece from the left
  EXPECT_EQ(packed.pictures["g-big_2"].Width(), 32);
  // Piece 2 is the second of the strip, so it starts at x = 32.
  EXPECT_EQ(packed.pictures["g-big_2"].At(0, 0).r, 32);
}

// The frame count is the strip's width divided by sw, rounded down: 100 / 32 gives 3, and the last
// 4 columns are dropped.
TEST_F(BitsAtlasTest, AnimatedStripIsCutIntoTwoDigitFrames) {
  struct Case {
    int sw, width, frames;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {32, 96, 3, {"g-a_00", "g-a_01", "g-a_02"}},
      {32, 100, 3, {"g-a_00", "g-a_01", "g-a_02"}},
      {16,
       192,
       12,
       {"g-a_00", "g-a_01", "g-a_02", "g-a_03", "g-a_04", "g-a_05", "g-a_06", "g-a_07", "g-a_08", "g-a_09",
        "g-a_10", "g-a_11"}},
      {32, 16, 0, {}},  // narrower than one frame: nothing to animate
  };
  for (const Case& c : cases) {
    // Each case reuses the name g-a, so the tile of the case before has to go first.
    test::ResetWorld();
    BitPtr tile = MakeBit("g-a", 0, 0);
    tile->sw = c.sw;
    Publish({tile});
    Packed packed;
    BitsAtlas::MakeAtlas({{"g-a", Coded(c.width, 16, 1)}}, packed.Packer());
    EXPECT_EQ(tile->w, c.sw);
    EXPECT_EQ(tile->frames, c.frames) << c.width;
    EXPECT_EQ(tile->alternative, 0);
    EXPECT_EQ(packed.names, c.names) << c.width;
  }
}

TEST_F(BitsAtlasTest, EdgesOnlyForSixteenPixelTilesWithAModel) {
  BitPtr edged = MakeBit("g-e", 0, 0), big = MakeBit("g-big", 0, 0), none = MakeBit("g-none", 0, 0);
  Publish({edged, big, none});
  Packed packed;
  BitsAtlas::MakeAtlas({{"g-e", Coded(16, 16, 1)},
                        {"g-e_model", Coded(48, 48, 2)},
                        {"g-e_0", Coded(16, 16, 3)},
                        {"g-big", Coded(32, 32, 1)},
                        {"g-big_model", Coded(48, 48, 2)}},
                       packed.Packer());
  EXPECT_TRUE(edged->edge);
  EXPECT_FALSE(big->edge);
  EXPECT_EQ(none->w, 0);  // no base picture: skipped
  // The 16 x 16 tile yields its base, one picture per edge code and its alternative as _1; the 32
  // x 32 tile yields its base alone, although it has a model.
  std::vector<std::string> expected{"g-e_0"};
  for (const std::string& code : BitsEdgeMaker::Codes()) expected.push_back("g-e_" + code);
  expected.push_back("g-e_1");
  expected.push_back("g-big_0");
  // Both lists are sorted because the packing order is not part of this check.
  std::vector<std::string> got = packed.names;
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(edged->alternative, 2);
}

// Where pixel (px, py) of a variant comes from, for each model layout.
TEST_F(BitsAtlasTest, EdgeVariantsCopyTheirPieces) {
  // Pixel (px, py) of the variant must equal pixel (sx, sy) of the picture named by tag.
  struct Case {
    int modelW, modelH;
    const char* code;
    int px, py;
    uint8_t tag;  // 1 the tile, 2 the model
    int sx, sy;
  };
  // In the grid, "ff" joins the model's outer corners: x = 8 lies in the right half and comes from
  // 48 - 16 + 8 = 40. In the bordered layout the border is 4 pixels thick and its sides repeat the
  // 8 inner pixels, so for "t" both x = 0 and x = 8 read column 4, and from row 4 down the tile
  // shows through.
  const Case cases[] = {
      // 3 x 3 grid
      {48, 48, "ff", 0, 0, 2, 0, 0},
      {48, 48, "ff", 8, 0, 2, 40, 0},
      {48, 48, "ff", 9, 9, 2, 41, 41},
      {48, 48, "ff", 0, 8, 2, 0, 40},
      {48, 48, "tl", 5, 5, 2, 5, 5},
      {48, 48, "br", 0, 0, 2, 32, 32},
      {48, 48, "r", 3, 3, 2, 35, 19},
      {48, 48, "fb", 8, 3, 2, 40, 3},
      {48, 48, "fh", 8, 3, 2, 40, 19},
      {48, 48, "ft", 0, 15, 2, 0, 47},
      {48, 48, "fv", 0, 8, 2, 16, 40},
      {48, 48, "fl", 15, 0, 2, 47, 0},
      {48, 48, "fr", 2, 9, 2, 2, 41},
      // a row of three
      {48, 16, "fv", 0, 0, 2, 16, 0},
      {48, 16, "fr", 3, 3, 2, 3, 3},
      {48, 16, "fl", 0, 0, 2, 32, 0},
      {48, 16, "ff", 8, 0, 2, 40, 0},
      {48, 16, "tl", 8, 0, 2, 40, 0},
      {48, 16, "fb", 0, 5, 2, 0, 5},
      // a column of three
      {16, 48, "fh", 0, 0, 2, 0, 16},
      {16, 48, "fb", 0, 0, 2, 0, 0},
      {16, 48, "ft", 0, 0, 2, 0, 32},
      {16, 48, "ff", 0, 8, 2, 0, 40},
      {16, 48, "fr", 0, 8, 2, 0, 40},
      // a bordered 16 x 16 model
      {16, 16, "ff", 7, 7, 2, 7, 7},
      {16, 16, "t", 0, 0, 2, 4, 0},
      {16, 16, "t", 8, 3, 2, 4, 3},
      {16, 16, "t", 5, 4, 1, 5, 4},
      {16, 16, "b", 9, 12, 2, 5, 12},
      {16, 16, "l", 0, 8, 2, 0, 4},
      {16, 16, "r", 12, 15, 2, 12, 11},
      {16, 16, "tl", 0, 0, 2, 0, 0},
      {16, 16, "tl", 0, 4, 2, 0, 8},
      {16, 16, "tl", 6, 6, 1, 6, 6},
      {16, 16, "br", 15, 15, 2, 15, 15},
      {16, 16, "fv", 3, 5, 1, 3, 5},
      {16, 16, "fh", 13, 2, 2, 13, 6},
      {16, 16, "ft", 0, 0, 2, 0, 4},
      {16, 16, "fr", 0, 12, 2, 0, 12},
      // a model of an unusual size: the border layout, cut to 16 x 16
      {20, 20, "ff", 15, 15, 2, 15, 15},
  };
  Picture base = Coded(16, 16, 1);
  for (const Case& c : cases) {
    auto edges = BitsEdgeMaker::MakeEdges(base, Coded(c.modelW, c.modelH, 2));
    ASSERT_EQ(edges.size(), 15u);
    const Picture& p = edges.at(c.code);
    ASSERT_EQ(p.Width(), 16);
    ASSERT_EQ(p.Height(), 16);
    EXPECT_EQ(p.At(c.px, c.py), (Pixel{uint8_t(c.sx), uint8_t(c.sy), c.tag, 255}))
        << c.modelW << "x" << c.modelH << " " << c.code << " at " << c.px << "," << c.py;
  }
  // A single row has no pieces for upper and lower edges, so 12 of the 15 codes fall back to "ff";
  // fl, fr and fv have pictures of their own.
  auto row = BitsEdgeMaker::MakeEdges(base, Coded(48, 16, 2));
  for (const char* code : {"ff", "l", "r", "t", "b", "tl", "tr", "bl", "br", "fh", "ft", "fb"})
    EXPECT_EQ(row.at(code), row.at("ff")) << code;
  // With all four borders drawn, a 16 x 16 model replaces the tile completely.
  Picture model = Coded(16, 16, 2);
  EXPECT_EQ(BitsEdgeMaker::MakeEdges(base, model).at("ff"), model);
}

}  // namespace
}  // namespace world
