// The land generator: a fixed seed against a golden collision layer, the extents and rules that
// hold for every seed and size, and the dialog's values.
#include <cmath>
#include <fstream>
#include <sstream>

#include "EditorFixture.h"
#include "editor/MapinatorMenu.h"
#include "world/mapinator/MapperRandom.h"

namespace editortest {
namespace {

using editor::LandGenerator;
using world::Map;

// The collision layer as text, one line a row from the top: '#' the main tile, '=' another
// ground tile, 'b' the bridge, 'd' a decoration, 'S' the start marker, '.' empty.
std::string CollisionText(const LandGenerator::World& w, int W) {
  // Starting at 0 means the text has at least the five rows 0 to 4, even for an empty layer; hills
  // have negative rows and only push the top upwards.
  int top = 0;
  for (const world::MapBitPtr& c : Map::LayerCells(3)) top = std::min(top, c->y);
  std::string out;
  for (int y = top; y <= 4; ++y) {
    // The range gives W + 7 columns, margins included, so a row at width 100 is 107 characters and
    // a line break.
    for (int x = -5; x <= W + 1; ++x) {
      world::MapBitPtr c = Map::GetMapBit(x, y, 3);
      char ch = '.';
      if (c) {
        const std::string& n = c->bit->name;
        // The order of the tests matters where a landscape uses one tile for two roles. A bridge
        // made of the main tile is shown as '#', because 'b' is given only when the two names
        // differ.
        ch = n == "bodybits-apoint"           ? 'S'
             : n == w.deco                    ? 'd'
             : (n == w.bridge && n != w.main) ? 'b'
             : n == w.main                    ? '#'
                                              : '?';
      }
      out += ch;
    }
    out += '\n';
  }
  return out;
}

// Runs the generator inside an opened editor map and lets each test choose the source of random
// numbers: a seeded one that can be repeated, or a constant whose landscape can be worked out by
// hand.
class LandGeneratorTest : public EditorTest {
 protected:
  // Tests call this several times in one body and rely on each result being independent of the
  // landscape before it.
  void Generate(const std::string& world, int W, int A, std::function<double()> r) {
    world::MapSettings::SetLayers();
    LandGenerator::Generate(LandGenerator::WorldOf(world), W, A, r);
  }
  void Seeded(const std::string& world, int W, int A, uint64_t seed) {
    // The source sits behind a shared pointer because a std::function may be copied. All copies
    // then draw from one running sequence, where a source held by value would repeat its numbers
    // in each copy.
    auto source = std::make_shared<world::MapperRandom>(seed);
    Generate(world, W, A, [source] { return (*source)(); });
  }
  void SetUp() override {
    // The base set-up comes first, since Open needs the fixture to be ready.
    EditorTest::SetUp();
    Open("gen");
  }
};

TEST_F(LandGeneratorTest, AFixedSeedGivesTheSameJungleEveryTime) {
  Seeded("jungle", 100, 6, 20261226);
  const std::string text = CollisionText(LandGenerator::WorldOf("jungle"), 100);
  const std::string golden = std::string(BLAST_TEST_DIR) + "/editor/golden/jungle-100-6-20261226.txt";
  // With the variable set, the file is rewritten from the current output before it is read, so the
  // comparison below then only proves that it was written. The temporary stream closes at the end
  // of this statement, which puts the text on disk in time for the read.
  if (std::getenv("BLAST_WRITE_GOLDEN")) std::ofstream(golden) << text;
  EXPECT_EQ(text, engine::ReadFile(golden).value_or("<no golden file>"));
  // The second run starts from a map that is already filled, so anything left over from the first
  // landscape or its random numbers would change the text.
  Seeded("jungle", 100, 6, 20261226);
  EXPECT_EQ(CollisionText(LandGenerator::WorldOf("jungle"), 100), text);
}

TEST_F(LandGeneratorTest, EveryLandscapeKeepsItsExtentsAndRules) {
  // One trigger is set before all the runs and must still be the only one after each of them:
  // generating replaces cells, not triggers.
  world::Trigger keep(1, 1, 1, 1, "#killemall");
  Map::TRIGGERS = std::vector<world::Trigger>{keep};
  struct Case {
    const char* world;
    int W, A;
  } cases[] = {{"city", 100, 3}, {"jungle", 100, 20}, {"snow", 100, 0},  {"jungle", 300, 20},
               {"snow", 200, 7}, {"city", 300, 0},    {"jungle", 150, 1}};
  for (const Case& c : cases) {
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
      SCOPED_TRACE(std::string(c.world) + " " + std::to_string(c.W) + " " + std::to_string(c.A) + " seed " +
                   std::to_string(seed));
      Seeded(c.world, c.W, c.A, seed);
      const LandGenerator::World& w = LandGenerator::WorldOf(c.world);
      int markers = 0;
      for (const world::MapBitPtr& cell : Map::LayerCells(3)) {
        EXPECT_GE(cell->x, -5);
        EXPECT_LE(cell->x, c.W + 1);
        // The highest row allowed depends on the altitude: -8 for 0, -14 for 3 and -48 for 20.
        EXPECT_GE(cell->y, -2 * c.A - 8);
        EXPECT_LE(cell->y, 4);
        if (cell->bit->name == "bodybits-apoint") {
          ++markers;
          EXPECT_EQ(cell->x, 0);
          // The marker hangs free, with an empty cell directly below it.
          EXPECT_FALSE(Map::GetMapBit(0, cell->y + 1, 3));
          if (c.A == 0) {
            EXPECT_EQ(cell->y, -2);
          }
        }
        if (cell->bit->name == w.deco) {
          // Decorations keep out of the margins, which are columns -5 to -1 on the left and W and
          // W + 1 on the right.
          EXPECT_GE(cell->x, 0);
          EXPECT_LE(cell->x, c.W - 1);
        }
      }
      EXPECT_EQ(markers, 1);
      // The slab stands everywhere but in dug columns, which lie well inside the map.
      for (int x = -5; x <= c.W; ++x) {
        // Row 4 is the slab. A gap in it is allowed only in a landscape that has a bridge tile,
        // and at width 100 only in columns 7 to 90.
        if (Map::GetMapBit(x, 4, 3)) continue;
        EXPECT_FALSE(w.bridge.empty()) << "a hole at " << x;
        EXPECT_GE(x, 7);
        EXPECT_LE(x, c.W - 10);
      }
      if (w.overhang.empty()) {
        EXPECT_TRUE(Map::LayerCells(1).empty());
      }
      if (c.A == 0) {
        for (int x = -5; x <= c.W + 1; ++x) EXPECT_FALSE(Map::GetMapBit(x, 0, 3)) << "row 0 at " << x;
      }
      ASSERT_TRUE(Map::TRIGGERS);
      EXPECT_EQ(Map::TRIGGERS->size(), 1u);
    }
  }
}

TEST_F(LandGeneratorTest, ConstantSourcesGiveTheHandComputedLandscapes) {
  // Never above a half: hills shrink to nothing, no overhang, pit or decoration starts.
  Generate("jungle", 100, 3, [] { return 0.0; });
  // Three rows of 108 characters are compared, line breaks included. The marker is the sixth
  // character because the text starts at column -5, and the ground fills the 106 columns from -5
  // to 100, leaving column 101 empty.
  EXPECT_EQ(CollisionText(LandGenerator::WorldOf("jungle"), 100).substr(0, 3 * 108),
            std::string(5, '.') + "S" + std::string(101, '.') + "\n" + std::string(107, '.') + "\n" +
                std::string(106, '#') + ".\n");
  // Always high: hills climb to the top at once and stay there.
  Generate("city", 100, 4, [] { return 0.99; });
  // At altitude 4 the top of the hills is row -4, so that row is full and the one above it empty.
  // Column 0 is left out of the second check because the start marker stands in it.
  for (int x = -5; x <= 100; ++x) {
    EXPECT_TRUE(Map::GetMapBit(x, -4, 3)) << x;
    EXPECT_FALSE(Map::GetMapBit(x, -5, 3) && x != 0) << x;
  }
  EXPECT_TRUE(Map::LayerCells(1).empty());
}

TEST_F(LandGeneratorTest, DialogClampsShowsAndRemembersItsValues) {
  Command("opengen");
  auto* dialog =
      dynamic_cast<editor::MapinatorMenu*>(editor::Duruzidev::touch->GetChildByName("mapGeneratorScreen"));
  ASSERT_TRUE(dialog);
  // Looks a text field up by name, depth first. The dialog variable is captured by reference, so
  // after it is pointed at a reopened dialog the same lambda searches the new one.
  auto field = [&](const char* name) {
    // A lambda cannot call itself by name, so the recursion goes through a std::function that it
    // captures by reference.
    std::function<engine::TextField*(engine::DisplayObject*)> find =
        [&](engine::DisplayObject* o) -> engine::TextField* {
      if (o->name == name) return dynamic_cast<engine::TextField*>(o);
      if (auto* s = dynamic_cast<engine::Sprite*>(o))
        for (int i = 0; i < s->NumChildren(); ++i)
          if (auto* f = find(s->GetChildAt(i))) return f;
      return nullptr;
    };
    return find(dialog);
  };
  ASSERT_TRUE(field("wide_tf"));
  // Rows build on one another: the width moves by 10 and the altitude by 1 from wherever the last
  // command left them. The width text turns red at 150 and white again at 140.
  struct Case {
    const char* action;
    int wide, altitude;
    engine::Rgb color;
  } cases[] = {{"minwide", 100, 3, 0xFFFFFF},  {"pluswide", 110, 3, 0xFFFFFF},
               {"pluswide", 120, 3, 0xFFFFFF}, {"pluswide", 130, 3, 0xFFFFFF},
               {"pluswide", 140, 3, 0xFFFFFF}, {"pluswide", 150, 3, 0xFF2A2A},
               {"minwide", 140, 3, 0xFFFFFF},  {"minhi", 2, 2, 0},
               {"minhi", 140, 1, 0xFFFFFF},    {"minhi", 140, 0, 0xFFFFFF},
               {"minhi", 140, 0, 0xFFFFFF},    {"plushi", 140, 1, 0xFFFFFF}};
  for (const Case& c : cases) {
    Command(std::string("$generator#") + c.action);
    // Colour 0 marks a row whose command runs but whose values are not compared; it takes the
    // altitude from 3 to 2 for the row after it.
    if (c.color == 0) continue;
    EXPECT_EQ(LandGenerator::wide, c.wide) << c.action;
    EXPECT_EQ(LandGenerator::altitude, c.altitude) << c.action;
    EXPECT_EQ(field("wide_tf")->Text(), std::to_string(c.wide));
    EXPECT_EQ(field("wide_tf")->color, c.color);
    EXPECT_EQ(field("hi_tf")->Text(), std::to_string(c.altitude));
  }
  // Set directly to get near the upper limit: the first step reaches 300 and the second must stay
  // there.
  LandGenerator::wide = 290;
  Command("$generator#pluswide");
  Command("$generator#pluswide");
  EXPECT_EQ(LandGenerator::wide, 300);
  LandGenerator::altitude = 20;
  Command("$generator#plushi");
  EXPECT_EQ(LandGenerator::altitude, 20);
  Command("$generator#snow");
  EXPECT_EQ(LandGenerator::mainblock, "snow");
  // Closing changes nothing; the values are there at the next opening.
  const size_t cells = Map::CellCount();
  Command("closegen");
  EXPECT_FALSE(editor::Duruzidev::touch->GetChildByName("mapGeneratorScreen"));
  EXPECT_EQ(Map::CellCount(), cells);
  Command("opengen");
  // The old pointer belonged to the dialog that was closed, so it has to be fetched again before
  // any field is read.
  dialog =
      dynamic_cast<editor::MapinatorMenu*>(editor::Duruzidev::touch->GetChildByName("mapGeneratorScreen"));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(field("wide_tf")->Text(), "300");
}

TEST_F(LandGeneratorTest, GoReplacesTheMapWhichIsSavedWithItsWorldOnClosing) {
  // The dialog's own generating command takes its numbers from this static source, so fixing the
  // seed here makes the landscape the same in each run.
  LandGenerator::random = [source = std::make_shared<world::MapperRandom>(7)] { return (*source)(); };
  Map::TRIGGERS = std::vector<world::Trigger>{world::Trigger(2, 2, 1, 1, "#killemall")};
  Command("opengen");
  // The landscape has to be chosen before "go", which generates from the current choice and closes
  // the dialog.
  Command("$generator#snow");
  Command("$generator#go");
  EXPECT_FALSE(editor::Duruzidev::touch->GetChildByName("mapGeneratorScreen"));
  EXPECT_EQ(editor::Editor::st->color, 0x9BA4F5u);
  EXPECT_EQ(TileAt(-5, 6), "");             // the ground strip is gone ...
  EXPECT_EQ(TileAt(-5, 4), "ground-snow");  // ... under the slab
  EXPECT_GT(editor::Duruzidev::PictureCount(3), 100u);
  Leave("exit");
  const std::string text = MapText("gen");
  // The generator calls the landscape "snow", but the map file stores the name of its background.
  EXPECT_NE(text.find("value=\"snowforest\""), std::string::npos);
  EXPECT_NE(text.find("#killemall"), std::string::npos);
  // Reading the map back from its file shows that both the colour and the slab were saved, not
  // merely held in memory.
  Open("gen");
  EXPECT_EQ(editor::Editor::st->color, 0x9BA4F5u);
  EXPECT_EQ(TileAt(-5, 4), "ground-snow");
}

}  // namespace
}  // namespace editortest
