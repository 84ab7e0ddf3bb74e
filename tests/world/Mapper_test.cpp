#include "world/Mapper.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

#include "WorldTestSupport.h"
#include "engine/Chance.h"
#include "engine/Files.h"
#include "support/TempFolder.h"
#include "world/MapXML.h"
#include "world/OXL_Bits.h"

namespace world {
namespace {

using test::WorldTest;

constexpr int kChek = 3;

// Hands out `values`, then `rest` for ever.
RandomSource Script(std::vector<double> values, double rest) {
  auto state = std::make_shared<std::pair<std::vector<double>, size_t>>(std::move(values), 0);
  return [state, rest] { return state->second < state->first.size() ? state->first[state->second++] : rest; };
}
RandomSource Always(double value) {
  return Script({}, value);
}

std::string TileAt(int x, int y, int z = kChek) {
  MapBitPtr c = Map::GetMapBit(x, y, z);
  return c ? c->bit->name : "";
}

// The highest row of column x on the collision layer, INT_MAX when the column is empty.
int TopOf(int x) {
  int top = INT_MAX;
  for (int y = -200; y <= 5; ++y)
    if (Map::GetMapBit(x, y, kChek)) return y;
  return top;
}

std::vector<Mapper::Piece> PiecesOf(const Mapper& m, Mapper::Piece::Kind kind) {
  std::vector<Mapper::Piece> out;
  for (const Mapper::Piece& p : m.course())
    if (p.kind == kind) out.push_back(p);
  return out;
}

class MapperTest : public WorldTest {
 protected:
  static std::string Folder() { return std::string(BLAST_TEST_DIR) + "/world/fixtures/mapper/"; }
  // What the game's content loader has staged when the generator starts.
  static void Stage() { Bits::GetAllBits(ReadTileFiles(Folder() + "Data/Bits/")); }

  void SetUp() override {
    WorldTest::SetUp();
    engine::SetAppFolder(Folder());
    Stage();
  }
  void TearDown() override {
    engine::SetAppFolder("");
    WorldTest::TearDown();
  }
};

TEST_F(MapperTest, StepRowsFollowTheSlopeCutTowardZero) {
  struct Case {
    int h, t, n;
    std::vector<int> rows;  // steps 0 .. n
  };
  const Case cases[] = {
      {0, 4, 5, {0, 0, -1, -1, -2, -3}},  // the ground then steps to -4 in the next column
      {3, 0, 3, {-3, -2, -1, 0}},
      {2, 2, 4, {-2, -2, -2, -2, -2}},
      {1, 4, 0, {-1}},  // a segment of no length keeps its one step
      {0, 34, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<int> rows;
    for (int i = 0; i <= c.n; ++i) rows.push_back(Mapper::StepRow(c.h, c.t, c.n, i));
    EXPECT_EQ(rows, c.rows) << c.h << " -> " << c.t << " in " << c.n;
  }
}

TEST_F(MapperTest, SizeIsClampedFromOneToTen) {
  const std::pair<int, int> cases[] = {{0, 50}, {-3, 50}, {1, 50}, {7, 350}, {10, 500}, {25, 500}};
  for (auto [size, length] : cases) {
    Stage();
    Mapper m("dcity", size, 0, MapperRandom(5));
    EXPECT_EQ(m.length(), length) << size;
    EXPECT_GE(m.end(), length) << size;
  }
}

TEST_F(MapperTest, DangerByDifficulty) {
  struct Case {
    int difficulty;
    double chance, heavy;
  };
  const Case cases[] = {{-1, 0, 0},    {0, 0, 0},     {1, 0.05, 0.1}, {2, 0.1, 0.2},
                        {3, 0.2, 0.4}, {4, 0.3, 0.5}, {5, 0.05, 0},   {99, 0.05, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mapper::DangerOf(c.difficulty).chance, c.chance) << c.difficulty;
    EXPECT_EQ(Mapper::DangerOf(c.difficulty).heavy, c.heavy) << c.difficulty;
  }
}

TEST_F(MapperTest, SetUpWritesTheWorldsSettingsAndStagesAFreshReading) {
  for (const MapperWorld& w : MapperWorld::All()) {
    Stage();
    MapSettings::PRESETTEDHEROES = std::vector<std::string>{"hoveruno"};
    MapSettings::GROUP_FILL = "mafia";
    MapSettings::CHEK_LAYER = MapSettings::BACKGROUND_LAYER = 0;
    Map::TRIGGERS = std::vector<Trigger>{Trigger(1, 2, 3, 4, "say_hello")};
    Mapper m(w.name, 1, 0, MapperRandom(3));
    EXPECT_EQ(MapSettings::GRAVITY, w.gravity) << w.name;
    EXPECT_EQ(MapSettings::BACKGROUND, w.background) << w.name;
    EXPECT_EQ(MapSettings::CHEK_LAYER, 3);
    EXPECT_EQ(MapSettings::BACKGROUND_LAYER, 1);
    EXPECT_EQ(MapSettings::GROUP_FILL, "");
    EXPECT_FALSE(MapSettings::PRESETTEDHEROES);
    ASSERT_TRUE(Map::TRIGGERS);
    EXPECT_TRUE(Map::TRIGGERS->empty());
    EXPECT_EQ(MapXML::GetMapText(m.wbodys).find("<trigger "), std::string::npos);
    // The cells use the published records; the game's analysis gets records of its own.
    ASSERT_TRUE(Bits::BITS && Bits::ALLBITS);
    EXPECT_EQ(Map::GetMapBit(0, 0, 3)->bit, Bits::Get(w.ground));
    EXPECT_NE(Bits::ALLBITS->at(w.ground), Bits::Get(w.ground));
  }
  EXPECT_EQ(MapperWorld::Get("nine").bridgeSide, "brige-cranv");
  EXPECT_EQ(MapperWorld::Get("moon").heavyEnemies,
            (std::vector<std::string>{"tspacex", "hugebotspace", "rb001"}));
}

TEST_F(MapperTest, AnyOtherWorldNameBuildsTheDcityLevel) {
  Mapper dcity("dcity", 2, 3, MapperRandom(11));
  std::string expected = dcity.CollisionText(), bodies = dcity.wbodys;
  for (const char* name : {"nowhere", "../../etc", "DCITY"}) {
    Stage();
    Mapper m(name, 2, 3, MapperRandom(11));
    EXPECT_EQ(m.world().name, "dcity") << name;
    EXPECT_EQ(m.CollisionText(), expected) << name;
    EXPECT_EQ(m.wbodys, bodies) << name;
  }
}

// A run's chances all come from the run's one source: with the same seed, the world drawn, the
// course, the enemies, the tiles' alternatives, the load pass and the collapses of destroyed
// cells come out the same, down to the draws that follow them.
std::string RunTrace(uint64_t seed) {
  engine::SeedRun(seed);
  Map::Reset();
  MapSettings::SetLayers();
  Bits::GetAllBits(ReadTileFiles(engine::AppFolder() + "Data/Bits/"));
  Mapper m("", 3, 3);
  std::string trace = m.world().name + "\n" + m.CollisionText() + m.wbodys + "\n";
  Map::FlushMap();
  // Knock out the ground's second row: what stands on it falls or stays by chance.
  for (const MapBitPtr& c : Map::LayerCells(MapSettings::CHEK_LAYER))
    if (!c->IsLink() && c->y == Mapper::kBottomRow - 1 && c->x % 3 == 0) Map::SwitchMapBit(c, nullptr);
  for (int z : Map::Layers())
    for (const MapBitPtr& c : Map::LayerCells(z))
      trace += std::to_string(z) + " " + std::to_string(c->x) + "," + std::to_string(c->y) + " " +
               c->bit->name + " " + std::to_string(c->mask) + " " + c->edge.str() + "\n";
  for (int i = 0; i < 4; ++i) trace += std::to_string(engine::Draw()) + " ";
  m.Clean();
  return trace;
}

TEST_F(MapperTest, TheSameSeedReproducesTheWholeRun) {
  const std::string first = RunTrace(77);
  EXPECT_GT(first.size(), 1000u);
  EXPECT_EQ(RunTrace(77), first);
  EXPECT_NE(RunTrace(78), first);
}

TEST_F(MapperTest, AnEmptyWorldNameDrawsOneOfTheSix) {
  const auto& all = MapperWorld::All();
  for (size_t k = 0; k < all.size(); ++k) {
    Stage();
    Mapper m("", 1, 0, Script({(k + 0.5) / all.size()}, 0.999));
    EXPECT_EQ(m.world().name, all[k].name);
  }
}

// Every number 0.999: segments of full length up to the highest target, no pieces, a bridge
// of the longest runs after every segment.
TEST_F(MapperTest, CheckpointsComeAfterThirtyStepsThenEveryEighty) {
  Mapper m("dcity", 10, 0, Always(0.999));
  std::vector<Mapper::Piece> cps = PiecesOf(m, Mapper::Piece::kCheckpoint);
  ASSERT_FALSE(cps.empty());
  // Segments of 9 steps, each followed by its target column and a 17-column bridge: the 30th
  // step is the third of the fourth segment.
  EXPECT_EQ(cps[0].x, 93);
  EXPECT_EQ(cps[0].top, -4);
  EXPECT_EQ(TileAt(94, -7), "points-chekpoint");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TileAt(93 + i, -4), "ground-cityground") << i;
  EXPECT_EQ(TopOf(93), -4);

  int steps = 0, seen = 0;
  for (const Mapper::Piece& p : m.course()) {
    if (p.kind == Mapper::Piece::kStep) ++steps;
    if (p.kind != Mapper::Piece::kCheckpoint) continue;
    EXPECT_EQ(steps, seen == 0 ? 30 : 80) << "checkpoint " << seen;
    EXPECT_GT(std::abs(m.length() - p.x), 50);
    steps = 0;
    ++seen;
  }
  EXPECT_EQ(seen, static_cast<int>(cps.size()));
  // Goal: seven columns at the last height, the goal tile three rows above the third.
  std::vector<Mapper::Piece> goal = PiecesOf(m, Mapper::Piece::kGoal);
  ASSERT_EQ(goal.size(), 1u);
  EXPECT_EQ(goal[0].top, -4);
  EXPECT_EQ(goal[0].x + 7, m.end());
  EXPECT_EQ(TileAt(goal[0].x + 2, -7), "points-winpoint");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(TileAt(goal[0].x + i, -4), "ground-cityground");
}

// A long coal segment still running more than 50 columns past the nominal end places a
// checkpoint there: the distance test looks both ways.
TEST_F(MapperTest, ACheckpointCanComeFarPastTheNominalEnd) {
  // Two short segments (target 0, one step) with full bridges bring x to 46; the third runs
  // 70 steps from there, and the checkpoint countdown is spent on the way.
  std::vector<double> script;
  for (int i = 0; i < 2; ++i)
    script.insert(script.end(), {0.0, 0.01, 0.999, 0.999, 0.999, 0.999, 0.999, 0.999});
  Mapper m("coal", 1, 0, Script(script, 0.999));
  std::vector<Mapper::Piece> cps = PiecesOf(m, Mapper::Piece::kCheckpoint);
  ASSERT_EQ(cps.size(), 1u);
  EXPECT_EQ(cps[0].x, 101);
  EXPECT_EQ(TileAt(102, cps[0].top - 3), "points-chekpoint");
}

TEST_F(MapperTest, APrefabRestsOnTheGroundOrSinksToItsMarker) {
  struct Case {
    double pick;
    std::vector<std::tuple<int, int, int, std::string>> cells;  // x, y, layer, tile
    std::vector<std::pair<int, int>> empty;                     // x, y on the collision layer
    int fillFrom, next;
  };
  const Case cases[] = {
      // 1.xml: no marker, so its lowest tiles stand on the top row 0.
      {0.0,
       {{11, -2, 3, "box-crate"},
        {11, -1, 3, "box-crate"},
        {12, -1, 3, "box-crate"},
        {12, -2, 1, "box-lamp"}},
       {{12, -2}, {11, -3}},
       0,
       14},
      // 2.xml: the marker two rows above its lowest crates lands on row 0.
      {0.99,
       {{11, 0, 3, "box-crate"},
        {11, 1, 3, "box-crate"},
        {11, 2, 3, "box-crate"},
        {12, 2, 3, "box-crate"},
        {13, 2, 3, "box-crate"}},
       {{12, 0}, {12, 1}, {13, 0}, {13, 1}, {11, -1}},
       3,
       15},
  };
  for (const Case& c : cases) {
    Stage();
    // Target 4 in 8 steps; the first step rolls a piece.
    Mapper m("dcity", 1, 0, Script({0.999, 0.999, 0.0, c.pick}, 0.999));
    ASSERT_GE(m.course().size(), 3u);
    const Mapper::Piece& roll = m.course()[1];
    EXPECT_EQ(roll.kind, Mapper::Piece::kPrefab);
    EXPECT_EQ(roll.x, 10);
    EXPECT_EQ(roll.top, 0);
    for (const auto& [x, y, z, tile] : c.cells) EXPECT_EQ(TileAt(x, y, z), tile) << x << "," << y;
    for (const auto& [x, y] : c.empty) EXPECT_EQ(TileAt(x, y), "") << x << "," << y;
    EXPECT_EQ(TopOf(10), 0);
    for (int x = 11; x < c.next - 1; ++x) EXPECT_EQ(TileAt(x, c.fillFrom), "ground-cityground") << x;
    EXPECT_EQ(TopOf(c.next - 1), 0);
    EXPECT_EQ(m.course()[2].x, c.next);
    EXPECT_EQ(TileAt(0, 0, 1), "");
  }
}

TEST_F(MapperTest, WithoutPiecesAPrefabRollMakesTwoColumns) {
  Mapper m("moon", 1, 0, Script({0.999, 0.999, 0.0}, 0.999));
  ASSERT_EQ(m.prefabs()->pieces().size(), 0u);
  EXPECT_EQ(m.course()[1].kind, Mapper::Piece::kPrefab);
  EXPECT_EQ(m.course()[1].prefab, -1);
  EXPECT_EQ(m.course()[2].x, 12);
  EXPECT_EQ(TopOf(10), 0);
  EXPECT_EQ(TopOf(11), 0);
}

TEST_F(MapperTest, AWorldTileMissingFromTheRegistryPlacesNothing) {
  Bits::ALLBITS->erase("brige-ironb");
  Bits::ALLBITS->erase("brick-redb");
  Mapper m("dcity", 1, 0, Always(0.999));
  // The first bridge starts at column 20: five ground columns, then a side column, a five
  // column pit and another side column, all with nothing in them.
  std::vector<Mapper::Piece> bridges = PiecesOf(m, Mapper::Piece::kBridge);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges[0].x, 20);
  for (int x = 20; x < 25; ++x) EXPECT_EQ(TopOf(x), -4) << x;
  for (int x = 25; x < 32; ++x) EXPECT_EQ(TopOf(x), INT_MAX) << x;
  for (int x = 32; x < 37; ++x) EXPECT_EQ(TopOf(x), -4) << x;
  ASSERT_GT(m.course().size(), 10u);
  EXPECT_EQ(m.course()[9].kind, Mapper::Piece::kBridge);
  EXPECT_EQ(m.course()[10].x, 37);
}

TEST_F(MapperTest, EnemiesByShareAndList) {
  struct Case {
    int difficulty;
    std::string name;
  };
  // Every number 0: every cell rolls an enemy and every roll is heavy where heavies are allowed.
  for (const Case& c : {Case{4, "t02"}, Case{1, "t02"}, Case{7, "nudezombie"}}) {
    Stage();
    Mapper m("dcity", 1, c.difficulty, Always(0.0));
    ASSERT_FALSE(m.enemies().empty());
    for (const eB& e : m.enemies()) EXPECT_EQ(e.name, c.name) << c.difficulty;
  }
  Stage();
  Mapper none("dcity", 3, 0, Always(0.0));
  EXPECT_EQ(none.wbodys, "");
  EXPECT_TRUE(none.enemies().empty());
}

// The course's promises over many seeds and every world.
TEST_F(MapperTest, EveryLevelKeepsItsShape) {
  std::vector<std::string> worlds;
  for (const MapperWorld& w : MapperWorld::All()) worlds.push_back(w.name);
  worlds.push_back("");
  const int sizes[] = {1, 2, 5, 10};
  int checked = 0;
  for (const std::string& name : worlds) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      Stage();
      const int size = sizes[seed % 4], difficulty = static_cast<int>(seed % 5);
      Mapper m(name, size, difficulty, MapperRandom(seed * 7919 + name.size()));
      const MapperWorld& w = m.world();
      SCOPED_TRACE(w.name + " seed " + std::to_string(seed));

      // One start, at (0, -1); one goal, three rows above the third goal column.
      int starts = 0, goals = 0;
      for (const MapBitPtr& c : Map::LayerCells(kChek)) {
        starts += c->bit->name == Mapper::kStartTile;
        goals += c->bit->name == Mapper::kGoalTile;
        EXPECT_NE(c->bit->name, Prefab::kLevelMarker);
      }
      EXPECT_EQ(starts, 1);
      EXPECT_EQ(TileAt(0, -1), Mapper::kStartTile);
      EXPECT_EQ(goals, 1);
      std::vector<Mapper::Piece> goal = PiecesOf(m, Mapper::Piece::kGoal);
      ASSERT_EQ(goal.size(), 1u);
      EXPECT_EQ(TileAt(goal[0].x + 2, goal[0].top - 3), Mapper::kGoalTile);
      EXPECT_EQ(goal[0].x + 7, m.end());

      // Every cell within the course: columns -5 to the goal's last, rows from the highest
      // reachable top (less the marker tiles and the tallest piece) down to row 5.
      int tallest = 0;
      for (const Prefab& p : m.prefabs()->pieces())
        for (const auto& [z, columns] : p.MiniMAP)
          for (const auto& [x, rows] : columns) tallest = std::max(tallest, -rows.begin()->first);
      const int highest = -(w.heightRange - 1) - std::max(3, tallest);
      std::set<int> columns;
      for (int z : Map::Layers()) {
        EXPECT_TRUE(z == kChek || z == 1) << z;
        for (const MapBitPtr& c : Map::LayerCells(z)) {
          EXPECT_GE(c->x, -5);
          EXPECT_LT(c->x, m.end());
          EXPECT_GE(c->y, highest);
          EXPECT_LE(c->y, Mapper::kBottomRow);
          if (z == kChek) columns.insert(c->x);
        }
      }
      EXPECT_EQ(static_cast<int>(columns.size()), m.end() + 5) << "a column of the course is empty";

      // Checkpoints: 30 steps, then every 80, unless within 50 columns of the nominal end; from
      // the first step there that finds the countdown spent, no piece comes until it is far again.
      int cp = 30;
      const auto& course = m.course();
      for (size_t i = 0; i < course.size(); ++i) {
        const Mapper::Piece& p = course[i];
        if (p.kind == Mapper::Piece::kStep && --cp <= 0) {
          const bool far = std::abs(m.length() - p.x) > 50;
          ASSERT_LT(i + 1, course.size());
          EXPECT_EQ(course[i + 1].kind == Mapper::Piece::kCheckpoint, far) << "step at " << p.x;
          EXPECT_NE(course[i + 1].kind, Mapper::Piece::kPrefab);
          if (far) cp = 80;
        }
        if (p.kind == Mapper::Piece::kCheckpoint) {
          EXPECT_EQ(p.x, course[i - 1].x);
          EXPECT_EQ(TileAt(p.x + 1, p.top - 3), Mapper::kCheckpointTile);
          for (int k = 0; k < 4; ++k) EXPECT_EQ(TileAt(p.x + k, p.top), w.ground);
        }
        // Pieces whole, on their fill, between two ground columns with the step's top row.
        if (p.kind == Mapper::Piece::kPrefab) {
          EXPECT_EQ(TileAt(p.x, p.top), w.ground);
          if (p.prefab < 0) continue;
          const Prefab& piece = m.prefabs()->pieces()[p.prefab];
          for (const auto& [z, cols] : piece.MiniMAP)
            for (const auto& [x, rows] : cols)
              for (const auto& [y, cell] : rows) EXPECT_EQ(TileAt(p.x + 1 + x, p.top + y, z), cell.bit->name);
          for (int k = 0; k <= piece.w; ++k) {
            int fill = p.top + piece.yoffset;
            if (fill <= Mapper::kBottomRow) {
              EXPECT_EQ(TileAt(p.x + 1 + k, fill), w.ground);
            }
          }
          EXPECT_EQ(TileAt(p.x + piece.w + 2, p.top), w.ground);
        }
      }

      // Enemies: past column 4, on a collision cell with two empty cells above, from the lists.
      if (difficulty == 0) {
        EXPECT_EQ(m.wbodys, "");
      }
      std::string text;
      for (const eB& e : m.enemies()) {
        int x = static_cast<int>(std::floor(e.x / 16)), y = static_cast<int>(std::floor(e.y / 16));
        EXPECT_EQ(e.x, x * 16 + 8);
        EXPECT_EQ(e.y, y * 16 + 8);
        EXPECT_GT(x, 4);
        EXPECT_TRUE(Map::GetMapBit(x, y + 1, kChek));
        EXPECT_FALSE(Map::GetMapBit(x, y, kChek));
        EXPECT_FALSE(Map::GetMapBit(x, y - 1, kChek));
        bool listed = std::count(w.enemies.begin(), w.enemies.end(), e.name) ||
                      std::count(w.heavyEnemies.begin(), w.heavyEnemies.end(), e.name);
        EXPECT_TRUE(listed) << e.name;
        text += "<body name=\"" + e.name + "\" x=\"" + std::to_string(x * 16 + 8) + "\" y=\"" +
                std::to_string(y * 16 + 8) + "\"/>";
      }
      EXPECT_EQ(m.wbodys, text);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 7 * 12);
}

TEST_F(MapperTest, TheWrittenLevelReadsBackAsGenerated) {
  Mapper m("nine", 4, 4, MapperRandom(2024));
  std::string text = m.CollisionText();
  std::vector<std::tuple<int, int, int, std::string>> cells;
  for (int z : Map::Layers())
    for (const MapBitPtr& c : Map::LayerCells(z)) cells.emplace_back(z, c->x, c->y, c->bit->name);
  XmlDocument doc = MapXML::GetMapXML(m.wbodys);
  m.Clean();
  ASSERT_TRUE(doc);

  // What the game does with the document: settings, needed tiles on the fresh staging, cells.
  MapSettings::Reset();
  MapSettings::ReadMapSettings(*doc);
  MapSettings::SetLayers();
  MapBitsReader::GetAllMapBits(*doc);
  MapReader::ReadMapData(*doc);
  EXPECT_EQ(MapSettings::BACKGROUND, "redsky");
  EXPECT_EQ(MapSettings::GRAVITY, 9.8);
  std::vector<std::tuple<int, int, int, std::string>> read;
  for (int z : Map::Layers())
    for (const MapBitPtr& c : Map::LayerCells(z)) read.emplace_back(z, c->x, c->y, c->bit->name);
  EXPECT_EQ(read, cells);
  ASSERT_EQ(MapReader::bodys.size(), m.enemies().size());
  for (size_t i = 0; i < MapReader::bodys.size(); ++i) {
    EXPECT_EQ(MapReader::bodys[i].name, m.enemies()[i].name);
    EXPECT_EQ(MapReader::bodys[i].x, m.enemies()[i].x);
    EXPECT_EQ(MapReader::bodys[i].y, m.enemies()[i].y);
  }
  EXPECT_FALSE(m.prefabs());
}

// The collision layer of a few seeded levels, kept as text beside the tests. Set
// BLAST_UPDATE_GOLDEN=1 to write them anew after an intended change.
TEST_F(MapperTest, SeededLevelsMatchTheirGoldenText) {
  struct Case {
    const char* world;
    int size, difficulty;
    uint64_t seed;
    const char* file;
  };
  const Case cases[] = {
      {"dcity", 1, 2, 1, "dcity-1-2-seed1.txt"},
      {"nine", 1, 4, 42, "nine-1-4-seed42.txt"},
      {"snow", 1, 3, 7, "snow-1-3-seed7.txt"},
      {"jungle", 2, 1, 99, "jungle-2-1-seed99.txt"},
  };
  const bool update = std::getenv("BLAST_UPDATE_GOLDEN") != nullptr;
  for (const Case& c : cases) {
    Stage();
    Mapper m(c.world, c.size, c.difficulty, MapperRandom(c.seed));
    std::string text = m.CollisionText(), path = Folder() + "golden/" + c.file;
    if (update) {
      ASSERT_TRUE(engine::WriteFileAtomic(path, text));
      continue;
    }
    std::optional<std::string> golden = engine::ReadFile(path);
    ASSERT_TRUE(golden) << path;
    EXPECT_EQ(text, *golden) << c.file;
  }
}

TEST_F(MapperTest, CleanDropsTheTiles) {
  Mapper m("dcity", 1, 0, MapperRandom(1));
  std::weak_ptr<Bit> ground = Bits::Get("ground-cityground");
  Map::Clean();
  Bits::Reset();
  EXPECT_FALSE(ground.expired());
  m.Clean();
  EXPECT_TRUE(ground.expired());
  EXPECT_FALSE(m.prefabs());
}

class PrefabReaderTest : public WorldTest {
 protected:
  testsupport::TempFolder app;
  void SetUp() override {
    WorldTest::SetUp();
    engine::SetAppFolder(app.Path());
    test::Publish(
        {test::MakeBit("box-crate"), test::MakeBit("box-lamp"), test::MakeBit(Prefab::kLevelMarker)});
  }
  void TearDown() override {
    engine::SetAppFolder("");
    WorldTest::TearDown();
  }
  void Write(const std::string& world, const std::string& file, const std::string& text) {
    ASSERT_TRUE(engine::WriteFileAtomic(app / ("Maps/PREFAB" + world + "/" + file), text));
  }
  static std::string Cells(const std::string& ys) {
    return "<map><bits><layer id=\"3\">" + ys + "</layer></bits></map>";
  }
};

TEST_F(PrefabReaderTest, ReadsEveryMapFileWithAtLeastOneKnownTile) {
  const std::string crate = Cells(R"(<x cord="4"><y cord="-1" bit="box-crate"/></x>)");
  Write("dcity", "a.xml", crate);
  Write("dcity", "b.XML", crate);
  Write("dcity", "c.oldxml", crate);
  Write("dcity", "d.txt", crate);
  Write("dcity", "noext", crate);
  Write("dcity", "e.xml", Cells(R"(<x cord="4"><y cord="-1" bit="box-ghost"/></x>)"));
  Write("dcity", "f.xml", Cells(R"(<x cord="4"><y cord="-1" bit="bodybits-prefableveler"/></x>)"));
  Write("dcity", "g.xml", "<map><bits>");
  // A coordinate that is no number reads as 0, like everywhere in a map: the crate still counts.
  Write("dcity", "h.xml", Cells(R"(<x cord="zz"><y cord="-1" bit="box-crate"/></x>)"));
  PrefabReader reader("dcity", Always(0.5));
  EXPECT_EQ(reader.pieces().size(), 4u);
  EXPECT_TRUE(test::HasTraceStartingWith(engine::TakeTraceLines(), "[Bit DNE box-ghost]"));

  // Equal chances over the pieces.
  std::vector<double> picks = {0.0, 0.26, 0.51, 0.99};
  PrefabReader scripted("dcity", Script(picks, 0));
  for (size_t i = 0; i < picks.size(); ++i) EXPECT_EQ(scripted.prefab(), &scripted.pieces()[i]);
  EXPECT_EQ(PrefabReader("moon", Always(0)).prefab(), nullptr);
  EXPECT_TRUE(PrefabReader("../dcity", Always(0)).pieces().empty());
}

TEST_F(PrefabReaderTest, APieceIsShiftedToItsFirstColumnAndMarkerRow) {
  struct Case {
    const char* ys;
    int level, w, h, yoffset;
    std::vector<std::tuple<int, int, int>> cells;  // layer, column, row after the shift
  };
  const Case cases[] = {
      // No marker: the row under the lowest tile is row 0.
      {R"(<x cord="10"><y cord="-3" bit="box-crate"/><y cord="-2" bit="box-crate"/></x>)",
       -1,
       0,
       1,
       0,
       {{3, 0, -2}, {3, 0, -1}}},
      // The marker two rows above the lowest tile: the piece sinks two rows below row 0.
      {R"(<x cord="10"><y cord="-3" bit="box-crate"/><y cord="-1" bit="box-crate"/></x>
          <x cord="12"><y cord="-3" bit="bodybits-prefableveler"/><y cord="-1" bit="box-crate"/></x>)",
       -3,
       2,
       2,
       3,
       {{3, 0, 0}, {3, 0, 2}, {3, 2, 2}}},
      // The last marker wins; an unknown tile is skipped and widens nothing.
      {R"(<x cord="-7"><y cord="0" bit="bodybits-prefableveler"/><y cord="1" bit="box-crate"/></x>
          <x cord="-6"><y cord="-1" bit="bodybits-prefableveler"/><y cord="-9" bit="box-ghost"/></x>)",
       -1,
       0,
       0,
       3,
       {{3, 0, 2}}},
  };
  for (const Case& c : cases) {
    XmlDocument doc = ParseXml(Cells(c.ys), "piece");
    Prefab p;
    ASSERT_TRUE(PrefabReader::ReadPiece(*doc, p)) << c.ys;
    EXPECT_EQ(p.level, c.level) << c.ys;
    EXPECT_EQ(p.w, c.w) << c.ys;
    EXPECT_EQ(p.h, c.h) << c.ys;
    EXPECT_EQ(p.yoffset, c.yoffset) << c.ys;
    std::vector<std::tuple<int, int, int>> cells;
    for (const auto& [z, columns] : p.MiniMAP)
      for (const auto& [x, rows] : columns)
        for (const auto& [y, cell] : rows) {
          EXPECT_EQ(cell.x, x);
          EXPECT_EQ(cell.y, y);
          cells.emplace_back(z, x, y);
        }
    EXPECT_EQ(cells, c.cells) << c.ys;
  }
  Prefab fresh;
  EXPECT_EQ(fresh.level, 2147483647);
  EXPECT_EQ(fresh.minx, 2147483647);
  EXPECT_EQ(fresh.maxy, -2147483647 - 1);
}

}  // namespace
}  // namespace world
