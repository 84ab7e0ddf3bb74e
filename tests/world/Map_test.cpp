#include "world/Map.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <optional>

#include "WorldTestSupport.h"
#include "engine/Chance.h"
#include "world/MapEdge.h"

namespace world {
namespace {

using test::HookRecorder;
using test::MakeBit;
using test::WorldTest;

constexpr int kChek = 3, kBack = 1, kOver = 5;

class MapTest : public WorldTest {
 protected:
  // Scripted uniform numbers; 0 once the script runs out.
  void Script(std::vector<double> numbers) {
    auto queue = std::make_shared<std::deque<double>>(numbers.begin(), numbers.end());
    script_.emplace([queue] {
      if (queue->empty()) return 0.0;
      double r = queue->front();
      queue->pop_front();
      return r;
    });
  }
  BitPtr Solid(const std::string& name) {
    BitPtr b = MakeBit(name);
    b->solid = true;
    return b;
  }
  HookRecorder hooks;
  std::optional<engine::ScriptedDraws> script_;
};

TEST_F(MapTest, CellsLiveAtNegativeCoordinatesAndPixelsFloorIntoCells) {
  BitPtr rock = Solid("g-rock");
  MapBitPtr cell = Map::SetMapBit(-3, -1, kChek, rock);
  EXPECT_EQ(cell->Name(), "b-3_-1");
  EXPECT_EQ(Map::GetMapBit(-3, -1, kChek), cell);
  EXPECT_FALSE(Map::GetMapBit(-3, -1, kBack));
  EXPECT_EQ(Map::GetChekMapBit(-48, -16), cell);
  EXPECT_EQ(Map::GetChekMapBit(-33.5, -0.5), cell);
  EXPECT_FALSE(Map::GetChekMapBit(-32, -1));
  EXPECT_FALSE(Map::GetChekMapBit(1e300, -1e300));
  EXPECT_FALSE(Map::GetChekMapBit(std::nan(""), 0));
}

TEST_F(MapTest, MultiCellTileHasLinkCellsThatResolveToItsMainCell) {
  BitPtr big = MakeBit("g-big", 32, 32);
  big->solid = true;
  MapBitPtr main = Map::SetMapBit(-1, -1, kChek, big);
  EXPECT_EQ(main->w, 2);
  EXPECT_EQ(main->h, 2);
  for (auto [x, y] : {std::pair{-1, -1}, {0, -1}, {-1, 0}, {0, 0}})
    EXPECT_EQ(Map::GetMapBit(x, y, kChek), main);
  MapBitPtr link = Map::RawMapBit(0, 0, kChek);
  EXPECT_TRUE(link->IsLink());
  EXPECT_FALSE(link->bit->solid);  // raw walks see empty space
  EXPECT_FALSE(main->IsLink());

  hooks.Install();
  Map::DeleteMapBit(Map::GetMapBit(0, 0, kChek));
  EXPECT_EQ(Map::CellCount(), 0u);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"fzx -1,-1,3", "delete -1,-1,3"}));
}

TEST_F(MapTest, LookupsHandBackTheStoredCellWithoutCopyingIt) {
  BitPtr rock = Solid("g-rock"), big = MakeBit("g-big", 32, 16);
  MapBitPtr cell = Map::SetMapBit(2, 3, kChek, rock);
  const long owners = cell.use_count();
  const MapBitPtr& found = Map::GetMapBit(2, 3, kChek);
  EXPECT_EQ(found, cell);
  EXPECT_EQ(cell.use_count(), owners);  // no reference was taken
  EXPECT_EQ(Map::TileAt(2, 3, kChek), rock.get());
  EXPECT_EQ(Map::TileAt(2, 4, kChek), nullptr);
  EXPECT_EQ(Map::TileAt(2, 3, 99), nullptr);  // a layer that does not exist
  // The reference stays good while the layer grows around the cell (layers above the directly
  // indexed ones too).
  for (int x = 0; x < 300; ++x)
    for (int y = -20; y < 0; ++y) Map::SetMapBit(x, y, kChek, rock);
  EXPECT_EQ(found.get(), cell.get());
  EXPECT_EQ(found->x, 2);
  Map::SetMapBit(-7, 1, 40, rock);
  EXPECT_EQ(Map::TileAt(-7, 1, 40), rock.get());

  // A link answers with its main cell; a tile placed on the main cell takes the link along.
  MapBitPtr wide = Map::SetMapBit(10, 10, kBack, big);
  EXPECT_EQ(Map::GetMapBit(11, 10, kBack), wide);
  EXPECT_EQ(Map::TileAt(11, 10, kBack), big.get());
  wide.reset();
  Map::SetMapBit(10, 10, kBack, rock);  // drops the whole wide tile first
  EXPECT_FALSE(Map::GetMapBit(11, 10, kBack));
  EXPECT_EQ(Map::GetMapBit(10, 10, kBack)->bit, rock);
}

TEST_F(MapTest, RoomAskedForALayerToComeMakesNoLayer) {
  Map::Reserve(7, 1000);
  EXPECT_FALSE(Map::HasLayer(7));
  Map::SetMapBit(0, 0, 7, Solid("g-rock"));
  EXPECT_GE(Map::MAP().at(7).Room(), 1000u);
  Map::Clean();
  Map::SetMapBit(0, 0, 7, Solid("g-rock"));
  EXPECT_LT(Map::MAP().at(7).Room(), 1000u);  // a reservation is used once
}

TEST_F(MapTest, PlacingOverPartOfALargerTileRemovesAllOfIt) {
  BitPtr big = MakeBit("g-big", 32, 32), small = MakeBit("g-small");
  Map::SetMapBit(0, 0, kChek, big);
  Map::SetMapBit(1, 1, kChek, small);  // onto a link position
  EXPECT_FALSE(Map::GetMapBit(0, 0, kChek));
  EXPECT_FALSE(Map::GetMapBit(1, 0, kChek));
  EXPECT_EQ(Map::GetMapBit(1, 1, kChek)->bit, small);
  EXPECT_EQ(Map::CellCount(), 1u);

  Map::SetMapBit(0, 0, kChek, big);  // over the small one
  EXPECT_EQ(Map::GetMapBit(1, 1, kChek)->bit, big);
  EXPECT_EQ(Map::CellCount(), 4u);

  // A big tile whose death tile is small leaves no link cells behind.
  Map::SwitchMapBit(Map::GetMapBit(0, 0, kChek), small);
  EXPECT_EQ(Map::CellCount(), 1u);
  EXPECT_FALSE(Map::GetMapBit(1, 1, kChek));
}

TEST_F(MapTest, AlternativeIsGivenOrDrawn) {
  BitPtr tile = MakeBit("g-t");
  tile->alternative = 4;
  Script({0.6, 0.99});
  EXPECT_EQ(Map::SetMapBit(0, 0, kChek, tile)->mask, 2);
  EXPECT_EQ(Map::SetMapBit(1, 0, kChek, tile)->mask, 3);
  EXPECT_EQ(Map::SetMapBit(2, 0, kChek, tile, false, 1)->mask, 1);
  EXPECT_TRUE(Map::SetMapBit(3, 0, kChek, tile, true)->auto_);
  EXPECT_FALSE(Map::SetMapBit(4, 0, kChek, nullptr));
}

TEST_F(MapTest, GluedColumnCollapsesWithItsSupport) {
  BitPtr base = Solid("g-base"), glued = Solid("g-glued");
  glued->glue_buttom = 1;
  for (int y = 0; y >= -3; --y) Map::SetMapBit(0, y, kChek, y == 0 ? base : glued);
  hooks.Install();
  Map::SwitchMapBit(Map::GetMapBit(0, 0, kChek), nullptr);
  EXPECT_EQ(Map::CellCount(), 0u);
  EXPECT_EQ(hooks.Only("fx"), (std::vector<std::string>{"0,-1,3", "0,-2,3", "0,-3,3"}));
  // Each glued cell plays its effect while still stored, before its own physics body goes.
  EXPECT_EQ(std::vector<std::string>(hooks.calls.begin(), hooks.calls.begin() + 3),
            (std::vector<std::string>{"fzx 0,0,3", "fx 0,-1,3", "fzx 0,-1,3"}));
}

TEST_F(MapTest, GluedColumnGoesUpwardsAndIsRemovedFromTheTopDown) {
  BitPtr base = Solid("g-base"), glued = Solid("g-glued");
  glued->glue_buttom = 1;
  for (int y = 0; y >= -2; --y) Map::SetMapBit(0, y, kChek, y == 0 ? base : glued);
  hooks.Install();
  Map::SwitchMapBit(Map::GetMapBit(0, 0, kChek), nullptr);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"fzx 0,0,3", "fx 0,-1,3", "fzx 0,-1,3", "fx 0,-2,3",
                                                   "fzx 0,-2,3", "fzx 0,-2,3", "delete 0,-2,3", "fzx 0,-1,3",
                                                   "delete 0,-1,3", "fzx 0,0,3", "delete 0,0,3"}));
}

TEST_F(MapTest, AColumnTallerThanCallsCanNestCollapsesWhole) {
  BitPtr base = Solid("g-base"), glued = Solid("g-glued");
  glued->glue_buttom = 1;
  const int height = 100000;
  for (int y = 0; y > -height; --y) Map::SetMapBit(0, y, kChek, y == 0 ? base : glued);
  int removed = 0;
  Map::screen_delete = [&](const MapBitPtr&) { ++removed; };
  Map::SwitchMapBit(Map::GetMapBit(0, 0, kChek), nullptr);
  EXPECT_EQ(Map::CellCount(), 0u);
  EXPECT_EQ(removed, height);
}

TEST_F(MapTest, PartialGlueStopsAtTheFirstTileThatStays) {
  BitPtr base = Solid("g-base"), glued = Solid("g-glued");
  glued->glue_buttom = 0.4;
  for (int y = 0; y >= -3; --y) Map::SetMapBit(0, y, kChek, y == 0 ? base : glued);
  Script({0.1, 0.5});
  Map::SwitchMapBit(Map::GetMapBit(0, 0, kChek), nullptr);
  EXPECT_FALSE(Map::GetMapBit(0, -1, kChek));
  EXPECT_TRUE(Map::GetMapBit(0, -2, kChek));
  EXPECT_TRUE(Map::GetMapBit(0, -3, kChek));
}

TEST_F(MapTest, GluedFallingBlockFallsInsteadOfBreaking) {
  BitPtr base = Solid("g-base"), block = Solid("g-block");
  block->glue_buttom = 1;
  block->fallingblock = true;
  Map::SetMapBit(0, 0, kChek, base);
  Map::SetMapBit(0, -1, kChek, block);
  hooks.Install();
  bool storedWhenFalling = false;
  Map::fallblock = [&](const MapBitPtr& c) { storedWhenFalling = Map::GetMapBit(c->x, c->y, c->z) == c; };
  Map::SwitchMapBit(Map::GetMapBit(0, 0, kChek), nullptr);
  EXPECT_TRUE(storedWhenFalling);
  EXPECT_TRUE(hooks.Only("fx").empty());
  EXPECT_EQ(Map::CellCount(), 0u);
}

TEST_F(MapTest, SideGluedRowFallsUnlessAnchored) {
  BitPtr base = Solid("g-base"), glued = Solid("g-glued"), anchor = Solid("g-anchor");
  glued->glue_sides = true;
  struct Case {
    BitPtr end;  // what lies past the glued row on the right
    bool rowStays;
  };
  for (const Case& c : {Case{nullptr, false}, Case{anchor, true}}) {
    Map::Clean();
    Map::SetMapBit(0, 0, kChek, base);
    for (int x = 1; x <= 3; ++x) Map::SetMapBit(x, 0, kChek, glued);
    if (c.end) Map::SetMapBit(4, 0, kChek, c.end);
    hooks = {};
    hooks.Install();
    Map::SwitchMapBit(Map::GetMapBit(0, 0, kChek), nullptr);
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(Map::GetMapBit(x, 0, kChek) != nullptr, c.rowStays) << x;
    if (!c.rowStays) {
      EXPECT_EQ(hooks.Only("fx"), (std::vector<std::string>{"1,0,3", "2,0,3", "3,0,3"}));
    }
  }
}

TEST_F(MapTest, UnsupportedFallingBlocksBesideFallUntilOneRests) {
  BitPtr base = Solid("g-base"), block = Solid("g-block"), floor = Solid("g-floor");
  block->fallingblock = true;
  Map::SetMapBit(0, 0, kChek, base);
  for (int x = -1; x >= -4; --x) Map::SetMapBit(x, 0, kChek, block);
  Map::SetMapBit(-3, 1, kChek, floor);  // the third block rests on it
  hooks.Install();
  Map::SwitchMapBit(Map::GetMapBit(0, 0, kChek), nullptr);
  EXPECT_EQ(hooks.Only("fall"), (std::vector<std::string>{"-1,0,3", "-2,0,3"}));
  EXPECT_TRUE(Map::GetMapBit(-3, 0, kChek));
  EXPECT_TRUE(Map::GetMapBit(-4, 0, kChek));
}

TEST_F(MapTest, DecorationsGoWithTheirCell) {
  BitPtr top = MakeBit("g-top"), bottom = MakeBit("g-bottom"), decal = MakeBit("apmb-bld");
  BitPtr grass = Solid("g-grass"), roof = Solid("g-roof"), plain = Solid("g-plain");
  grass->bitTop = top;
  roof->bitButtom = bottom;
  Map::SetMapBit(0, 0, kChek, grass);
  Map::SetMapBit(0, -1, kOver, top);
  Map::SetMapBit(2, 0, kChek, roof);
  Map::SetMapBit(2, 0, kOver, bottom);
  MapBitPtr topped = Map::SetMapBit(4, 0, kChek, plain);
  topped->topped = true;
  Map::SetMapBit(4, -1, kOver, decal);
  Map::SetMapBit(6, 0, kChek, plain);
  Map::SetMapBit(6, -1, kOver, decal);  // not topped: stays
  hooks.Install();
  for (int x : {0, 2, 4, 6}) Map::SwitchMapBit(Map::GetMapBit(x, 0, kChek), nullptr);
  EXPECT_FALSE(Map::GetMapBit(0, -1, kOver));
  EXPECT_FALSE(Map::GetMapBit(2, 0, kOver));
  EXPECT_FALSE(Map::GetMapBit(4, -1, kOver));
  EXPECT_TRUE(Map::GetMapBit(6, -1, kOver));
  EXPECT_EQ(hooks.Only("fx"), (std::vector<std::string>{"0,-1,5", "2,0,5", "4,-1,5"}));
}

TEST_F(MapTest, StaleCellLeavesItsSuccessorAlone) {
  BitPtr a = Solid("g-a"), b = Solid("g-b");
  MapBitPtr old = Map::SetMapBit(0, 0, kChek, a);
  MapBitPtr now = Map::SetMapBit(0, 0, kChek, b);
  hooks.Install();
  Map::SwitchMapBit(old, nullptr);
  Map::DeleteMapBit(old);  // hooks run, the position stays the successor's
  EXPECT_EQ(Map::GetMapBit(0, 0, kChek), now);
}

TEST_F(MapTest, EdgeCodesFollowTheNeighbours) {
  BitPtr edge = MakeBit("g-e"), other = MakeBit("g-o");
  edge->edge = true;
  const std::pair<const char*, const char*> table[] = {
      {"0000", "ff"}, {"0111", "l"},  {"1011", "r"},  {"1101", "t"},  {"1110", "b"},  {"0101", "tl"},
      {"0001", "fb"}, {"0100", "fr"}, {"1001", "tr"}, {"0110", "bl"}, {"1010", "br"}, {"1100", "fv"},
      {"0011", "fh"}, {"0010", "ft"}, {"1000", "fl"}, {"1111", ""},
  };
  const int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (auto [neighbours, code] : table) {
    Map::Clean();
    MapBitPtr centre = Map::SetMapBit(10, -10, kChek, edge);
    for (int i = 0; i < 4; ++i)
      Map::SetMapBit(10 + around[i][0], -10 + around[i][1], kChek, neighbours[i] == '1' ? edge : other);
    Map::SetMapBit(10, -10, kBack, edge);  // other layers do not count
    MapEdge::Chek(centre);
    EXPECT_EQ(centre->edge, code) << neighbours;
    EXPECT_EQ(MapEdge::EDGES(neighbours), code);
    EXPECT_EQ(EdgeCode(code), centre->edge) << code;  // a code read back from its text
  }
  EXPECT_TRUE(EdgeCode("ab").empty());  // text that is no code is none
}

TEST_F(MapTest, LoadPassSetsEdgeCodes) {
  BitPtr edge = MakeBit("g-e");
  edge->edge = true;
  Map::SetMapBit(0, 0, kChek, edge);
  for (int x = 5; x <= 7; ++x) Map::SetMapBit(x, 0, kChek, edge);
  for (int x = 10; x <= 12; ++x)
    for (int y = 0; y <= 2; ++y) Map::SetMapBit(x, y, kChek, edge);
  Map::GetMapBit(0, 0, kChek)->active = true;
  Map::FlushMap();
  EXPECT_EQ(Map::GetMapBit(0, 0, kChek)->edge, "ff");
  EXPECT_EQ(Map::GetMapBit(6, 0, kChek)->edge, "fv");
  EXPECT_EQ(Map::GetMapBit(11, 1, kChek)->edge, "");
  EXPECT_FALSE(Map::GetMapBit(0, 0, kChek)->active);
}

// The layers are kept in 16 x 16 blocks: cells on both sides of the block borders, negatives
// included, are found, removed and walked by column, then row.
TEST_F(MapTest, CellsAcrossBlockBordersAreFoundRemovedAndWalkedInOrder) {
  BitPtr rock = Solid("g-rock");
  const int coords[] = {-33, -17, -16, -1, 0, 15, 16, 31, 32};
  std::vector<std::pair<int, int>> placed;
  for (int x : coords)
    for (int y : coords) placed.emplace_back(x, y);
  // Placed in a scrambled order, so the walk cannot simply repeat the placing.
  for (size_t i = 0; i < placed.size(); ++i) std::swap(placed[i], placed[(i * 37 + 11) % placed.size()]);
  for (auto [x, y] : placed) Map::SetMapBit(x, y, kChek, rock);
  // Every other cell of the diagonal goes again.
  std::vector<std::pair<int, int>> kept;
  for (auto [x, y] : placed) {
    if (x == y && (x & 1)) {
      Map::DeleteMapBit(Map::GetMapBit(x, y, kChek));
      EXPECT_FALSE(Map::GetMapBit(x, y, kChek)) << x << "," << y;
    } else {
      kept.emplace_back(x, y);
    }
  }
  std::sort(kept.begin(), kept.end());
  std::vector<std::pair<int, int>> walked;
  for (const MapBitPtr& c : Map::LayerCells(kChek)) walked.emplace_back(c->x, c->y);
  EXPECT_EQ(walked, kept);
  EXPECT_EQ(Map::CellCount(), kept.size());
  for (auto [x, y] : kept) {
    const MapBitPtr& c = Map::GetMapBit(x, y, kChek);
    ASSERT_TRUE(c) << x << "," << y;
    EXPECT_EQ(c->x, x);
    EXPECT_EQ(c->y, y);
  }
  EXPECT_FALSE(Map::GetMapBit(-2, -33, kChek));
  EXPECT_FALSE(Map::GetMapBit(1000, 1000, kChek));
}

// The load pass reads the neighbours inside a block from the block itself: its codes must be the
// ones a lookup of each neighbour gives, at the borders of blocks, beside link cells and beside
// another edge tile.
TEST_F(MapTest, LoadPassEdgeCodesMatchTheNeighboursAcrossBlocks) {
  BitPtr a = MakeBit("g-a"), b = MakeBit("g-b"), big = MakeBit("g-big", 32, 32);
  a->edge = b->edge = big->edge = true;
  uint32_t seed = 12345;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int x = -20; x < 20; ++x)
    for (int y = -20; y < 20; ++y) {
      const uint32_t r = next() % 8;
      if (r < 4)
        Map::SetMapBit(x, y, kChek, a);
      else if (r == 4)
        Map::SetMapBit(x, y, kChek, b);
    }
  Map::SetMapBit(15, 15, kChek, big);  // its links stand in four blocks' corners
  Map::SetMapBit(-1, -1, kChek, big);
  Map::FlushMap();
  int checked = 0;
  for (const MapBitPtr& c : Map::LayerCells(kChek)) {
    if (c->IsLink() || c->bit == big) continue;
    std::string code;
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const MapBitPtr& n = Map::GetMapBit(c->x + dx, c->y + dy, kChek);
      code += n && n->bit == c->bit ? '1' : '0';
    }
    EXPECT_EQ(c->edge, MapEdge::EDGES(code)) << c->x << "," << c->y << " " << code;
    ++checked;
  }
  EXPECT_GT(checked, 500);
}

// Cells come from memory the store reuses: a cell held past Clean keeps its fields while a new map
// fills the store.
TEST_F(MapTest, ACellHeldPastCleanStaysIntactWhileTheStoreRefills) {
  BitPtr rock = Solid("g-rock"), sand = Solid("g-sand");
  MapBitPtr held = Map::SetMapBit(7, -3, kChek, rock);
  held->damage = 42;
  Map::Clean();
  for (int round = 0; round < 3; ++round) {
    for (int x = 0; x < 100; ++x)
      for (int y = 0; y < 50; ++y) Map::SetMapBit(x, y, kChek, sand);
    Map::Clean();
  }
  for (int x = 0; x < 100; ++x) Map::SetMapBit(x, 0, kChek, sand);
  EXPECT_EQ(held->x, 7);
  EXPECT_EQ(held->y, -3);
  EXPECT_EQ(held->Name(), "b7_-3");
  EXPECT_EQ(held->damage, 42);
  EXPECT_EQ(held->bit, rock);
  EXPECT_FALSE(Map::GetMapBit(7, -3, kChek));
  EXPECT_EQ(Map::GetMapBit(7, 0, kChek)->bit, sand);
}

TEST_F(MapTest, EdgeUpdateInPlayOnlyForTilesThatAskForIt) {
  BitPtr still = MakeBit("g-still"), live = MakeBit("g-live");
  still->edge = live->edge = true;
  live->edge_in_game = true;
  for (BitPtr b : {still, live}) {
    Map::Clean();
    Map::SetMapBit(0, 0, kChek, b);
    Map::SetMapBit(1, 0, kChek, b);
    Map::FlushMap();
    ASSERT_EQ(Map::GetMapBit(0, 0, kChek)->edge, "fr");
    hooks = {};
    hooks.Install();
    Map::SwitchMapBit(Map::GetMapBit(1, 0, kChek), nullptr);
    EXPECT_EQ(Map::GetMapBit(0, 0, kChek)->edge, b == live ? "ff" : "fr") << b->name;
    EXPECT_EQ(hooks.Only("draw"), b == live ? std::vector<std::string>{"0,0,3"} : std::vector<std::string>{});
  }
  // The editor recomputes every edge tile.
  Map::EditorDelete(1, 0);
  Map::Clean();
  Map::SetMapBit(0, 0, kChek, still);
  Map::SetMapBit(1, 0, kChek, still);
  Map::FlushMap();
  Map::EditorDelete(1, 0);
  EXPECT_EQ(Map::GetMapBit(0, 0, kChek)->edge, "ff");
}

TEST_F(MapTest, LoadPassAddsBackgroundsAndDecorationsWhereThereIsRoom) {
  BitPtr back = MakeBit("g-back"), top = MakeBit("g-top"), bottom = MakeBit("g-bottom");
  BitPtr tile = Solid("g-tile");
  tile->bitBackground = back;
  tile->bitTop = top;
  tile->bitButtom = bottom;
  Map::SetMapBit(0, 0, kChek, tile);  // free all round
  Map::SetMapBit(2, 0, kChek, tile);  // a collision cell above and below
  Map::SetMapBit(2, -1, kChek, Solid("g-plain"));
  Map::SetMapBit(2, 1, kChek, Solid("g-plain"));
  Map::SetMapBit(4, 0, kChek, tile);
  Map::SetMapBit(4, 0, kBack, MakeBit("g-wall"));  // background already there
  Map::FlushMap();
  EXPECT_TRUE(Map::GetMapBit(0, 0, kBack)->auto_);
  EXPECT_EQ(Map::GetMapBit(0, -1, kOver)->bit, top);
  EXPECT_EQ(Map::GetMapBit(0, 0, kOver)->bit, bottom);
  EXPECT_FALSE(Map::GetMapBit(2, -2, kOver));
  EXPECT_FALSE(Map::GetMapBit(2, -1, kOver));  // no top decoration under a collision cell
  EXPECT_FALSE(Map::GetMapBit(2, 0, kOver));   // no bottom decoration over one
  EXPECT_EQ(Map::GetMapBit(4, 0, kBack)->bit->name, "g-wall");
}

TEST_F(MapTest, LoadFunctionsRunOnTheCellsPresentWhenThePassStarts) {
  BitPtr loader = Solid("g-loader"), plain = Solid("g-plain");
  loader->fn_load = "something";
  for (int x = 0; x < 3; ++x) Map::SetMapBit(x, 0, kChek, loader);
  Map::SetMapBit(5, 0, kChek, plain);
  std::vector<int> visited;
  Map::FlushMap([&](const MapBitPtr& c) {
    visited.push_back(c->x);
    if (c->x == 0) {
      Map::DeleteMapBit(Map::GetMapBit(1, 0, kChek));  // removed before its turn
      Map::SetMapBit(9, 0, kChek, loader);             // added during the pass
    }
  });
  EXPECT_EQ(visited, (std::vector<int>{0, 2}));
}

TEST_F(MapTest, NineGridGoesClockwiseFromAbove) {
  int n = 0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) Map::SetMapBit(x, y, kChek, MakeBit("g-" + std::to_string(n++)));
  std::vector<std::string> names;
  for (const MapBitPtr& c : Map::GetNineGrid(8, 8)) names.push_back(c ? c->bit->name : "none");
  EXPECT_EQ(names, (std::vector<std::string>{"g-1", "g-2", "g-5", "g-8", "g-7", "g-6", "g-3", "g-0"}));
}

TEST_F(MapTest, EditorPlacingDrawsAndDecorates) {
  BitPtr top = MakeBit("g-top"), back = MakeBit("g-back"), tile = Solid("g-tile"),
         big = MakeBit("g-big", 32, 16);
  tile->bitTop = top;
  tile->bitBackground = back;
  Map::SetMapBit(0, 0, kOver, MakeBit("g-decal"));
  Map::SetMapBit(0, 0, kChek, Solid("g-old"));
  hooks.Install();
  Map::EditorSet(tile, 0, 0);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"delete 0,0,3", "draw 0,0,3", "fzx 0,0,5", "delete 0,0,5",
                                                   "draw 0,-1,5", "draw 0,0,1"}));
  EXPECT_TRUE(Map::GetMapBit(0, 0, kBack)->auto_);

  // A wide tile takes every cell it covers off the screen.
  Map::SetMapBit(5, 0, kChek, Solid("g-a"));
  Map::SetMapBit(6, 0, kChek, Solid("g-b"));
  hooks.calls.clear();
  Map::EditorSet(big, 5, 0);
  EXPECT_EQ(hooks.Only("delete"), (std::vector<std::string>{"5,0,3", "6,0,3"}));

  hooks.calls.clear();
  Map::EditorDelete(0, 0);
  EXPECT_FALSE(Map::GetMapBit(0, 0, kChek));
  EXPECT_FALSE(Map::GetMapBit(0, 0, kBack));
  EXPECT_FALSE(Map::GetMapBit(0, -1, kOver));
}

// An edit redraws the edge cells whose code it changes, and only those: a row of three edge
// cells with the middle one replaced by another tile and then by the first again.
TEST_F(MapTest, EditorRedrawsOnlyTheEdgeCellsWhoseCodeChanges) {
  BitPtr edge = Solid("g-e"), other = Solid("g-o"), far = Solid("g-far");
  edge->edge = other->edge = far->edge = true;
  for (int x = 0; x <= 2; ++x) Map::SetMapBit(x, 0, kChek, edge);
  Map::SetMapBit(0, 5, kBack, far);  // an edge cell on another layer, far away
  Map::FlushMap();
  hooks.Install();
  Map::EditorSet(other, 1, 0);
  EXPECT_EQ(hooks.Only("draw"), (std::vector<std::string>{"1,0,3", "0,0,3", "2,0,3"}));
  EXPECT_EQ(Map::GetMapBit(0, 0, kChek)->edge, "ff");
  EXPECT_EQ(Map::GetMapBit(1, 0, kChek)->edge, "ff");
  hooks.calls.clear();
  Map::EditorSet(other, 1, 0);  // the same tile again: only the new cell is drawn
  EXPECT_EQ(hooks.Only("draw"), (std::vector<std::string>{"1,0,3"}));
  hooks.calls.clear();
  Map::EditorSet(edge, 1, 0);
  EXPECT_EQ(hooks.Only("draw"), (std::vector<std::string>{"1,0,3", "0,0,3", "2,0,3"}));
  EXPECT_EQ(Map::GetMapBit(1, 0, kChek)->edge, "fv");
  EXPECT_EQ(Map::EdgeLayerList(), (std::vector<int>{kBack, kChek}));
  Map::Clean();
  EXPECT_TRUE(Map::EdgeLayerList().empty());
}

// Editor taps read the tiles around the tapped cell once, from its block when they all lie in it
// and by lookups near the block borders: after taps inside blocks, at their borders and beside
// the link cells of a larger edge tile, every edge code is the one a lookup of its neighbours
// gives, and only the cells whose code changed were drawn again.
TEST_F(MapTest, EditorTapsKeepEveryEdgeCodeTrueAcrossBlocksAndLinks) {
  BitPtr a = Solid("g-a"), b = Solid("g-b"), big = MakeBit("g-big", 32, 32);
  big->solid = true;
  a->edge = b->edge = big->edge = true;
  for (int x = -20; x < 20; ++x)
    for (int y = -20; y < 20; ++y) Map::SetMapBit(x, y, kChek, (x * 7 + y * 3) % 5 ? a : b);
  Map::SetMapBit(14, -2, kChek, big);  // links at 15,-2  14,-1  15,-1, across a block border
  Map::FlushMap();
  auto codeOf = [](const MapBitPtr& c) {
    std::string code;
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const MapBitPtr& n = Map::GetMapBit(c->x + dx, c->y + dy, kChek);
      code += n && n->bit == c->bit ? '1' : '0';
    }
    return MapEdge::EDGES(code);
  };
  std::map<MapBit*, std::string> before;
  const std::pair<int, int> taps[] = {{5, 5},   {0, 0},  {-1, -1}, {15, 0}, {16, -3}, {13, -2},
                                      {16, -1}, {14, 0}, {-17, 1}, {2, 14}, {2, 17},  {1, 15}};
  bool turn = false;
  for (auto [x, y] : taps) {
    before.clear();
    for (const MapBitPtr& c : Map::LayerCells(kChek))
      if (!c->IsLink()) before[c.get()] = c->edge;
    hooks = {};
    hooks.Install();
    Map::EditorSet((turn = !turn) ? b : a, x, y);
    std::vector<std::string> changed;
    for (const MapBitPtr& c : Map::LayerCells(kChek)) {
      if (c->IsLink()) continue;
      if (c->bit != big)
        EXPECT_EQ(c->edge, codeOf(c)) << "tap " << x << "," << y << " cell " << c->x << "," << c->y;
      auto was = before.find(c.get());
      if (was != before.end() && was->second != c->edge)
        changed.push_back(std::to_string(c->x) + "," + std::to_string(c->y) + ",3");
    }
    std::vector<std::string> drawn = hooks.Only("draw");
    const std::string tapped = std::to_string(x) + "," + std::to_string(y) + ",3";
    drawn.erase(std::remove(drawn.begin(), drawn.end(), tapped), drawn.end());
    std::sort(drawn.begin(), drawn.end());
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(drawn, changed) << "tap " << x << "," << y;
  }
}

TEST_F(MapTest, UnsetHooksAreSkipped) {
  BitPtr edge = Solid("g-e"), glued = Solid("g-g"), top = MakeBit("g-top");
  edge->edge = edge->edge_in_game = true;
  edge->bitTop = top;
  glued->glue_buttom = 1;
  glued->fallingblock = true;
  Map::SetMapBit(0, 0, kChek, edge);
  Map::SetMapBit(0, -1, kChek, glued);
  Map::SetMapBit(1, 0, kChek, edge);
  Map::FlushMap([](const MapBitPtr&) {});
  Map::SwitchMapBit(Map::GetMapBit(0, 0, kChek), nullptr, true);
  Map::SwitchMapBit(Map::GetMapBit(1, 0, kChek), glued);
  Map::EditorSet(edge, 3, 0);
  Map::EditorDelete(3, 0);
  Map::DeleteMapBit(Map::GetMapBit(1, 0, kChek));
  Map::DeleteMapBit(nullptr);
  Map::SwitchMapBit(nullptr, nullptr);
  EXPECT_TRUE(Map::LayerCells(kChek).empty());
  EXPECT_TRUE(Map::GetMapBit(1, -1, kOver));  // a replaced tile keeps the decoration it had
}

TEST_F(MapTest, CleanKeepsTheTriggers) {
  Map::TRIGGERS = std::vector<Trigger>{Trigger(1, 2, 3, 4, "code")};
  Map::SetMapBit(0, 0, kChek, MakeBit("g-a"));
  Map::Clean();
  EXPECT_EQ(Map::CellCount(), 0u);
  ASSERT_TRUE(Map::TRIGGERS);
  EXPECT_EQ(Map::TRIGGERS->size(), 1u);
}

}  // namespace
}  // namespace world
