// The shipped generator content: every world's tiles exist, and its prefab pieces read whole.
#include "WorldTestSupport.h"
#include "engine/Files.h"
#include "world/Mapper.h"
#include "world/OXL_Bits.h"

namespace world {
namespace {

// Set-up order matters: the base class resets the static modules, sets the layer numbers and turns
// trace capture on, then the app folder is set, and only then are the tiles loaded.
class ShippedPrefabsTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::SetAppFolder(BLAST_DATA_DIR);
    Bits::GetAllBits(OXL_Bits().bitsOXL);
  }
  void TearDown() override {
    engine::SetAppFolder("");
    WorldTest::TearDown();
  }
};

TEST_F(ShippedPrefabsTest, EveryWorldHasItsTilesAndWholePieces) {
  Bits::Clean();
  for (const char* fixed :
       {Mapper::kStartTile, Mapper::kCheckpointTile, Mapper::kGoalTile, Prefab::kLevelMarker})
    EXPECT_TRUE(Bits::Get(fixed)) << fixed;
  for (const MapperWorld& w : MapperWorld::All()) {
    SCOPED_TRACE(w.name);
    for (const std::string& tile : {w.ground, w.bridge, w.bridgeSide}) {
      // An empty name means the world has no such tile, so it is not looked up.
      if (!tile.empty()) {
        EXPECT_TRUE(Bits::Get(tile)) << tile;
      }
    }

    // Drops earlier trace lines, so the check below sees only those raised from here on.
    engine::TakeTraceLines();
    const std::string folder = engine::AppFolder() + "Maps/" + w.folder + "/";
    const size_t files = engine::ListFiles(folder).size();
    PrefabReader reader(w.name, [] { return 0.0; });
    EXPECT_GE(reader.pieces().size(), 3u);
    // With 4 files and 3 pieces the minimum above still passes, but this fails.
    EXPECT_EQ(reader.pieces().size(), files) << "a file of " << folder << " gives no piece";
    EXPECT_EQ(engine::TakeTraceLines(), std::vector<std::string>{});
    int sunk = 0;
    for (const Prefab& p : reader.pieces()) {
      // Adds 1 or 0: level 4 with maxy 6 counts, level 7 does not.
      sunk += p.level <= p.maxy;
      EXPECT_LE(p.w, 15) << "a piece wider than a screen";
    }
    EXPECT_GE(sunk, 1) << "no piece sinks to a marker";
  }
}

TEST_F(ShippedPrefabsTest, EveryWorldGeneratesWithoutUnknownTiles) {
  for (const MapperWorld& w : MapperWorld::All()) {
    engine::TakeTraceLines();
    // The fixed seed makes a failing course repeatable.
    Mapper m(w.name, 10, 4, MapperRandom(17));
    int placed = 0;
    // A prefab piece with a negative index does not count as placed.
    for (const Mapper::Piece& p : m.course()) placed += p.kind == Mapper::Piece::kPrefab && p.prefab >= 0;
    EXPECT_GT(placed, 0) << w.name;
    EXPECT_FALSE(test::HasTraceStartingWith(engine::TakeTraceLines(), "[Bit DNE")) << w.name;
    m.Clean();
  }
}

}  // namespace
}  // namespace world
