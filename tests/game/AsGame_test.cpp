// The game mode: the window and the camera, keeping the window's cells drawn, the spawn group,
// pausing, the end of a level, and a whole level started from its files in both modes.
#include "game/mode/AsGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LevelFixture.h"
#include "engine/Chance.h"
#include "engine/Files.h"
#include "game/fx/FxChipper.h"
#include "game/logic/LogicPlayer.h"
#include "game/logic/LogicPopUp.h"
#include "game/stage/StGame.h"
#include "shell/GMS.h"
#include "shell/Main.h"
#include "shell/iSeason.h"
#include "support/TempFolder.h"
#include "world/Map.h"
#include "world/MapReader.h"

namespace game {
namespace {

using world::Map;

class GameMode : public test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    AsGame::Reset();
    StGame::Reset();
    ::GMS::Reset();
    ::GMS::screenX = 1280;
    ::GMS::screenY = 720;
    ::GMS::GAME_SCALE = 2;
  }
  void TearDown() override {
    AsGame::Reset();
    StGame::Reset();
    ::GMS::Reset();
    Main::STAGE.reset();
    LevelTest::TearDown();
  }
  // A started game stage to draw cells on, with the window hooks of play.
  void StartStage() {
    stage_ = engine::Stage::Create(1280, 720);
    root_ = StGame::Create();
    stage_->AddChild(root_);
    root_->Start();
    AsGame::ConnectHooks();
  }
  std::shared_ptr<engine::Stage> stage_;
  std::shared_ptr<StGame> root_;
};

TEST_F(GameMode, TheWindowIsWholeCellsPlusTheSafeZoneRaisedToEven) {
  struct Case {
    double w, h;
    int bit;
    double cols, rows;
  } cases[] = {
      {1280, 720, 96, 18, 12},  // 13 + 4 raised to 18, 7 + 4 raised to 12
      {1920, 1080, 48, 44, 26},
      {1000, 500, 16, 66, 36},
      {100, 100, 200, 4, 4},
  };
  for (const Case& c : cases) {
    ::GMS::REAL_BIT_SIZE = c.bit;
    AsGame::SizeWindow(c.w, c.h);
    EXPECT_EQ(AsGame::RECTANGLE.width, c.cols) << c.w << "x" << c.h;
    EXPECT_EQ(AsGame::RECTANGLE.height, c.rows) << c.w << "x" << c.h;
    EXPECT_EQ(AsGame::RECTANGLE.x, 0);
  }
}

TEST_F(GameMode, TheCameraEasesByAFifthOfWholePixelsAndKeepsInsideTheLayer) {
  Map::POINT_MIN = {0, 0};
  Map::POINT_MAX = {99, 9};  // 1600 x 160 pixels; the view is 640 x 360
  Focus f;
  f.SetFocus(800, 0, false);
  EXPECT_EQ(f.minY, -24);  // 160 - 180 - 4
  EXPECT_EQ(f.minX, 324);
  EXPECT_EQ(f.maxX, 1276);
  struct Case {
    double fromX, fromY, tx, ty, x, y;
  } cases[] = {
      {800, -100, 807.5, -107.5, 801.6, -101.4},  // halves go up: 8 and -7
      {800, -100, 800.4, -100.6, 800, -100.2},    // 0 and -1
      {800, -100, 800, 500, 800, -24},            // never below the bottom limit
      {800, -5000, 800, -9000, 800, -5800},       // upward without limit
      {330, -100, 0, -100, 324, -100},            // the left side
      {1270, -100, 5000, -100, 1276, -100},       // the right side
  };
  for (const Case& c : cases) {
    f.x = c.fromX;
    f.y = c.fromY;
    f.Frame(c.tx, c.ty);
    EXPECT_NEAR(f.x, c.x, 1e-9) << c.tx << "," << c.ty;
    EXPECT_NEAR(f.y, c.y, 1e-9) << c.tx << "," << c.ty;
  }
  // Fixed, it jumps.
  f.fixed = true;
  f.Frame(900, -300);
  EXPECT_EQ(f.x, 900);
  EXPECT_EQ(f.y, -300);

  // Narrower than the screen: the right limit wins.
  Map::POINT_MAX = {5, 9};
  f.SetFocus(40, 0, true);
  f.Frame(40, 0);
  EXPECT_EQ(f.x, f.maxX);
  EXPECT_LT(f.maxX, f.minX);
}

TEST_F(GameMode, WithoutACollisionLayerTheCameraFollowsFreely) {
  Map::ResetBounds();
  ASSERT_GT(Map::POINT_MIN.x, Map::POINT_MAX.x);
  Focus f;
  f.SetFocus(88, -10, false);
  f.Frame(88, 1e7);
  f.fixed = true;
  f.Frame(-3e9, 4e9);
  EXPECT_EQ(f.x, -3e9);
  EXPECT_EQ(f.y, 4e9);
  AsGame::RECTANGLE = {0, 0, 18, 12};
  AsGame::FOCUS = std::make_unique<Focus>(f);
  AsGame::PlaceWindow();
  EXPECT_EQ(AsGame::RECTANGLE.x, std::floor(-3e9 / 16) - 9);
  EXPECT_EQ(AsGame::RECTANGLE.y, 4e9 / 16 - 6);
}

TEST_F(GameMode, TheCameraLooksDownOrUpOnlyOnFootAndOffALadder) {
  Floor(-50, 50, 10);
  Put(0, 40, ground);  // room below, so that no limit is met
  AsGame::RECTANGLE = {0, 0, 18, 12};
  AsGame::FOCUS = std::make_unique<Focus>();
  AsGame::FOCUS->SetFocus(100, 124, true);
  BodyPtr p = Make(100, 140);
  Logic::PLAYER = p;
  struct Case {
    bool down, up, ladder, machine;
    std::string gmode;
    double y;
  } cases[] = {
      {true, false, false, false, "dynamic", 140},  {false, true, false, false, "dynamic", 108},
      {true, true, false, false, "dynamic", 124},   {true, false, true, false, "dynamic", 124},
      {true, false, false, true, "dynamic", 124},   {false, true, false, false, "fly", 124},
      {false, false, false, false, "dynamic", 124},
  };
  for (const Case& c : cases) {
    p->move_down = c.down;
    p->move_up = c.up;
    p->land_ladder = c.ladder;
    p->machine = c.machine;
    p->fzx_gmode = c.gmode;
    AsGame::OpenFrame();
    EXPECT_EQ(AsGame::FOCUS->y, c.y) << c.down << c.up << c.ladder << c.machine << c.gmode;
    EXPECT_EQ(AsGame::FOCUS->x, 100);
  }
}

TEST_F(GameMode, MovingTheWindowRedrawsOnlyTheBandsThatEnterAndLeave) {
  StartStage();
  for (int x = -10; x < 30; ++x)
    for (int y = -10; y < 30; ++y) Map::SetMapBit(x, y, 1, ground);
  world::BitPtr rule = Tile("bblogic-rule");
  rule->logic = true;
  Map::SetMapBit(4, 4, 3, rule);
  world::BitPtr wide = Tile("house-wide", true);
  wide->w = wide->h = 48;  // three cells
  Map::SetMapBit(-2, 5, 3, wide);

  AsGame::RECTANGLE = {0, 0, 8, 6};
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) AsGame::CallRedraw(x, y);
  const auto drawn = [](int x, int y, int z) { return Map::GetMapBit(x, y, z)->active; };
  EXPECT_TRUE(drawn(0, 0, 1));
  EXPECT_FALSE(drawn(8, 0, 1));
  EXPECT_FALSE(drawn(4, 4, 3));  // a rule tile is never drawn
  EXPECT_TRUE(drawn(-2, 5, 3));  // its main cell is outside, the tile reaches in

  AsGame::RECTANGLE.x = 2;
  AsGame::RECTANGLE.y = 3;
  AsGame::DrawNewRec(0, 0);
  for (int x = -10; x < 30; ++x)
    for (int y = -10; y < 30; ++y) {
      const bool inside = x >= 2 && x < 10 && y >= 3 && y < 9;
      EXPECT_EQ(drawn(x, y, 1), inside) << x << "," << y;
    }
  EXPECT_FALSE(drawn(4, 4, 3));
  EXPECT_FALSE(drawn(-2, 5, 3));  // it left with the window
  EXPECT_EQ(StGame::Layer(1)->NumChildren(), 48);

  // A jump far away clears the old window whole.
  AsGame::RECTANGLE.x = 1000;
  AsGame::DrawNewRec(2, 3);
  EXPECT_EQ(StGame::Layer(1)->NumChildren(), 0);
}

TEST_F(GameMode, TheSpawnGroupStandsOnSolidCellsWithTwoFreeCellsAbove) {
  docs.Add(
      R"(<bodys><body name="coalspider" model="human"><width value="10"/><height value="10"/><team value="100"/></body></bodys>)");
  BodyMaker::SetBodysXML(docs.List(), {});
  Floor(0, 5, 10);
  Put(3, 8, ground);  // two above the cell at 3: none there
  Put(5, 9, ground);  // right above 5; 5 itself is covered, the cell at 5,9 is free above
  world::MapSettings::GROUP_FILL = "coalspiders";
  engine::ScriptedDraws draws([] { return 0.0; });  // every chance taken, the first name
  AsGame::GroupFill();
  std::vector<std::pair<double, double>> at;
  for (const BodyPtr& b : Logic::BODYS) {
    EXPECT_EQ(b->name, "coalspider");
    at.push_back({b->x, b->y});
  }
  std::sort(at.begin(), at.end());
  // 3,10 has a cell two above it (3,8), which stands free itself; 5,10 has 5,9 right above.
  EXPECT_EQ(at, (std::vector<std::pair<double, double>>{
                    {8, 144}, {24, 144}, {40, 144}, {56, 112}, {72, 144}, {88, 128}}));

  // An empty group and a chance never met place nothing.
  Logic::BODYS.clear();
  world::MapSettings::GROUP_FILL = "";
  AsGame::GroupFill();
  EXPECT_TRUE(Logic::BODYS.empty());
}

TEST_F(GameMode, PauseOpensInPlayClosesAWindowAndLeavesTheWinWindowAlone) {
  std::string did;
  bool winOpen = false;
  AsGame::hooks.openPause = [&] { did += "open "; };
  AsGame::hooks.closePopUp = [&] { did += "close "; };
  AsGame::hooks.winOpen = [&] { return winOpen; };
  Logic::active = true;
  AsGame::PauseGame();
  Logic::active = false;
  AsGame::PauseGame();
  winOpen = true;
  AsGame::PauseGame();
  EXPECT_EQ(did, "open close ");
}

TEST_F(GameMode, StoppingALevelCountsItsStatisticsAndLetsGoOfEverything) {
  testsupport::TempFolder home;
  ::GMS::FILEPATH = home.Path() + "/";
  Floor(0, 20, 10);
  Logic::SetLogic();
  Fzx::Init();
  BodyPtr b = Make(40, 140);
  Fzx::CreateBody(b);
  ASSERT_TRUE(b->fzx);
  bool lineDone = false;
  LogicPopUp::AddPopUp("dead", [&] { lineDone = true; });
  AsGame::stage = engine::Stage::Create(100, 100);
  AsGame::AttachFrame();
  Logic::TIME = 119;
  LogicPlayer::RageTime = 61;
  LogicPlayer::Kills = 3;
  LogicPlayer::Shoots = 5;
  const int guarded = PlayerData::FUSBOOL.Output();
  engine::TakeTraceLines();

  AsGame::StopGame();
  EXPECT_FALSE(AsGame::Running());
  EXPECT_FALSE(Fzx::Exists());
  EXPECT_EQ(b->fzx, nullptr);
  EXPECT_EQ(Map::CellCount(), 0u);
  EXPECT_EQ(PlayerData::INGAME_PLAYEDMAPS, 1);
  EXPECT_EQ(PlayerData::INGAME_TIME, 1);  // truncated
  EXPECT_EQ(PlayerData::INGAME_FURY, 2);  // rounded up
  EXPECT_EQ(PlayerData::INGAME_KILLS, 3);
  EXPECT_EQ(PlayerData::INGAME_SHOOTS, 5);
  EXPECT_EQ(PlayerData::FUSBOOL.Output(), guarded + 3);
  EXPECT_TRUE(engine::FileExists(home.Path() + "/md5.dat"));
  const auto lines = engine::TakeTraceLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "[GAME CLOSED RAGETIME IN SECS/KILLS: 1.0166666666666666/3] [KILLS 3]"),
            lines.end());
  RunClock(10000);
  EXPECT_FALSE(lineDone);  // no death line ends after the level
}

// A whole level from its files: the content loads, the stage starts after its two timers, play
// starts in its order and the frame runs; then the level ends.
class GameModeLevel : public GameMode {
 protected:
  void SetUp() override {
    GameMode::SetUp();
    engine::SetDocumentsFolder(home.Path());
    Main::STAGE = engine::Get().stage;
    SeasonInformer::ReadAllSeaonst();
  }
  void TearDown() override {
    AsGame::StopGame();
    engine::SetDocumentsFolder("");
    GameMode::TearDown();
  }
  // Frames until play ran its first frame; false when it never did.
  bool RunToPlay() {
    for (int i = 0; i < 600; ++i) {
      engine::Get().RunFrame();
      if (AsGame::Running() && Logic::TIME > 0) return true;
    }
    return false;
  }
  testsupport::TempFolder home;
};

TEST_F(GameModeLevel, AnEpisodeStartsInOrderAndPlays) {
  // The load pass reaches no drawing and no physics: the store's hooks are unset then, and
  // the physics world comes last.
  std::string seen;
  AsGame::hooks.afterLoadPass = [&] {
    seen = std::string(Map::screen_draw ? "draw " : "") + (Map::fzx_destroy ? "fzx " : "") +
           (Fzx::Exists() ? "world " : "") + (Logic::PLAYER ? "player" : "");
  };
  ::GMS::GAME_MODE = "quick";
  SeasonInformer::currentSeason = SeasonInformer::GetSeason("herocon");
  ASSERT_TRUE(SeasonInformer::currentSeason);
  AsGame::RunGameMain("herocon", 1);
  ASSERT_TRUE(AsGame::load);
  ASSERT_TRUE(RunToPlay());
  EXPECT_EQ(seen, "player");
  EXPECT_FALSE(AsGame::load);
  EXPECT_TRUE(Fzx::Exists());
  ASSERT_TRUE(Logic::PLAYER);
  EXPECT_GT(Logic::BODYS.size(), 3u);
  // The window is on the camera and its cells are drawn.
  const Rectangle w = AsGame::RECTANGLE;
  EXPECT_EQ(w.x, std::floor(AsGame::FOCUS->x / 16) - w.width / 2);
  int drawn = 0;
  for (const world::MapBitPtr& cell : Map::LayerCells(3)) {
    if (cell->IsLink() || cell->bit->logic) continue;
    const bool inside =
        cell->x >= w.x && cell->x < w.x + w.width && cell->y >= w.y && cell->y < w.y + w.height;
    if (inside) {
      EXPECT_TRUE(cell->active) << cell->Name();
      ++drawn;
    }
  }
  EXPECT_GT(drawn, 20);
  for (int i = 0; i < 120; ++i) engine::Get().RunFrame();
  EXPECT_TRUE(Logic::PLAYER->land_solid);
  EXPECT_GT(Logic::TIME, 100);
}

// Each level's atlas counts the particle pictures anew: the second start of a level has the same
// picture sets as the first, not twice as many (which would name pictures that do not exist).
TEST_F(GameModeLevel, ALevelStartCountsTheParticlePicturesAnew) {
  ::GMS::GAME_MODE = "quick";
  SeasonInformer::currentSeason = SeasonInformer::GetSeason("herocon");
  ASSERT_TRUE(SeasonInformer::currentSeason);
  AsGame::RunGameMain("herocon", 1);
  ASSERT_TRUE(RunToPlay());
  const auto first = FxChipper::Types();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.at("blood"), 2) << "the two frames of its scene";
  AsGame::StopGame();
  AsGame::RunGameMain("herocon", 1);
  ASSERT_TRUE(RunToPlay());
  EXPECT_EQ(FxChipper::Types(), first);
}

TEST_F(GameModeLevel, ARandomLevelIsGeneratedFromItsSeedAndCountsAsAGeneratorSeason) {
  ::GMS::GAME_MODE = "random";
  auto cells = [] {
    std::vector<std::string> names;
    for (const world::MapBitPtr& c : Map::LayerCells(3)) names.push_back(c->Name() + c->bit->name);
    return names;
  };
  AsGame::generator = {std::string("snow"), 3, 2, 11};
  AsGame::RunGameMain("", 0);
  ASSERT_TRUE(RunToPlay());
  ASSERT_TRUE(SeasonInformer::currentSeason);
  EXPECT_EQ(SeasonInformer::currentSeason->type, iSeason::GENERATOR);
  ASSERT_TRUE(Logic::PLAYER);
  const auto first = cells();
  EXPECT_GT(first.size(), 50u);
  AsGame::StopGame();
  AsGame::RunGameMain("", 0);  // a restart: the same seed, the same level
  ASSERT_TRUE(RunToPlay());
  EXPECT_EQ(cells(), first);
}

}  // namespace
}  // namespace game
