// Every minigame pays its points into the coins once, when it leaves the stage, and saves; a game
// left before its movie was built pays nothing and never builds.
#include <functional>

#include "minigames/MinigameFixture.h"
#include "minigames/MonkGame.h"
#include "minigames/SlamDunkJuniorGame.h"
#include "minigames/TapzGame.h"

namespace minigametest {
namespace {

using namespace minigames;

struct Kind {
  const char* name;
  std::function<std::shared_ptr<MiniGame>()> make;
  std::function<void(MiniGame&, int64_t)> setPoints;
};

const Kind kKinds[] = {
    {"basketball", [] { return SlamDunkJuniorGame::Create(); },
     [](MiniGame& g, int64_t p) { static_cast<SlamDunkJuniorGame&>(g).score = p; }},
    {"lane shooter", [] { return TapzGame::Create(); },
     [](MiniGame& g, int64_t p) { static_cast<TapzGame&>(g).SetNewScore(static_cast<double>(p) - 0.5); }},
    {"kicking", [] { return MonkGame::Create(); },
     [](MiniGame& g, int64_t p) { static_cast<MonkGame&>(g).tscore = p; }},
};

class PayingTest : public MinigameTest {
 protected:
  int SavedScore() {
    const int now = PlayerData::SCORE;
    PlayerData::Reset();
    PlayerData::Load();
    const int saved = PlayerData::SCORE;
    PlayerData::SCORE = now;
    return saved;
  }
};

TEST_F(PayingTest, LeavingPaysThePointsOnceAndSaves) {
  struct Case {
    int64_t points;
    int before, after;
  } cases[] = {
      {1234, 100, 1334},
      {0, 100, 100},
      {500, PlayerData::MAX_SCORE - 10, PlayerData::MAX_SCORE},
      {int64_t{1} << 40, 5, PlayerData::MAX_SCORE},
  };
  for (const Kind& kind : kKinds)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(c.points));
      PlayerData::SCORE = c.before;
      auto game = Play(kind.make());
      kind.setPoints(*game, c.points);
      game->RemoveFromParent();
      EXPECT_TRUE(game->Paid());
      EXPECT_EQ(PlayerData::SCORE, c.after);
      EXPECT_EQ(SavedScore(), c.after);
      EXPECT_TRUE(game->Atlas()->Texture()->Disposed()) << "the atlas is released";
      EXPECT_EQ(game->NumChildren(), 0);
      // Back on a stage and off again: never a second payment, never a second build.
      stage->AddChild(game);
      RunFrames(2);
      game->RemoveFromParent();
      EXPECT_EQ(PlayerData::SCORE, c.after);
    }
}

TEST_F(PayingTest, ClosingTheGameTakesTheMinigameOffBeforeTheLastSave) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    PlayerData::SCORE = 1000;
    auto game = Play(kind.make());
    kind.setPoints(*game, 250);
    GMS::closing = [] { minigames::LeaveAll(); };  // as the entry sets it
    GMS::CloseGame();
    GMS::closing = nullptr;
    EXPECT_EQ(game->Parent(), nullptr);
    EXPECT_EQ(SavedScore(), 1250);
    minigames::LeaveAll();  // nothing left to pay
    EXPECT_EQ(PlayerData::SCORE, 1250);
  }
}

TEST_F(PayingTest, AKickingGameLeftWithNegativePointsPaysNothing) {
  PlayerData::SCORE = 300;
  auto game = Play(MonkGame::Create());
  // A bad kick takes the bonus before the frame's drain brings the points back to 0.
  game->tscore = 20 - 80;
  game->RemoveFromParent();
  EXPECT_TRUE(game->Paid());
  EXPECT_EQ(PlayerData::SCORE, 300);
}

TEST_F(PayingTest, AFailedSaveKeepsTheCoinsForTheNextSave) {
  PlayerData::SCORE = 10;
  PlayerData::Save();
  auto game = Play(SlamDunkJuniorGame::Create());
  game->score = 900;
  engine::TakeTraceLines();
  engine::FailNextWriteAfter(0);
  game->RemoveFromParent();
  engine::FailNextWriteAfter(-1);
  EXPECT_EQ(PlayerData::SCORE, 910);
  bool traced = false;
  for (const std::string& l : engine::TakeTraceLines())
    traced |= l.find("MINIGAME COINS NOT SAVED 910") != std::string::npos;
  EXPECT_TRUE(traced);
  EXPECT_EQ(SavedScore(), 10);
  ASSERT_TRUE(PlayerData::Save());
  EXPECT_EQ(SavedScore(), 910);
}

TEST_F(PayingTest, AGameLeftBeforeItsMovieArrivesNeverBuilds) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    PlayerData::SCORE = 77;
    auto game = kind.make();
    stage->AddChild(game);
    game->RemoveFromParent();  // back before the conversion finished
    EXPECT_TRUE(game->Cancelled());
    RunFrames(3);  // the late atlas arrives
    EXPECT_FALSE(game->Built());
    EXPECT_EQ(game->NumChildren(), 0);
    EXPECT_EQ(game->Atlas(), nullptr) << "the late picture is released, not kept";
    EXPECT_EQ(PlayerData::SCORE, 77);
  }
  // A game dropped altogether before its movie arrives is not called back.
  {
    auto game = TapzGame::Create();
    stage->AddChild(game);
    game->RemoveFromParent();
  }
  RunFrames(3);
}

TEST_F(PayingTest, AMissingMovieLeavesAnEmptyGameThatStillRuns) {
  testsupport::TempFolder empty;
  engine::SetAppFolder(empty.Dir() + "/");
  engine::TakeTraceLines();
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    auto game = Play(kind.make());
    RunFrames(5);
    Tap(300, 300);
    RunFrames(5);
    game->RemoveFromParent();
  }
  int named = 0;
  for (const std::string& l : engine::TakeTraceLines())
    named += l.find("MINIGAME MOVIE NOT LOADED") != std::string::npos;
  EXPECT_EQ(named, 3);
}

TEST_F(PayingTest, TheSameDrawsAndTouchesGiveTheSameGame) {
  auto run = [this] {
    scripted.reset();
    engine::SeedRun(1234);
    auto game = Play(TapzGame::Create());
    std::vector<double> trace;
    for (int i = 0; i < 600; ++i) {
      if (i % 7 == 0) Tap(640, 100 + (i * 37) % 450);
      RunFrames(1);
      trace.push_back(game->scoreVAL);
      trace.push_back(game->Zombies());
      trace.push_back(game->PLAYER->y);
    }
    game->RemoveFromParent(true);
    return trace;
  };
  const auto first = run();
  EXPECT_EQ(first, run());
}

// The sounds the games play come with the positional-sound work's data; once that data is in the
// tree, every one of them must be there.
TEST_F(PayingTest, EverySoundTheGamesPlayIsInTheDataTree) {
  const std::string sound = std::string(BLAST_DATA_DIR) + "/Sound";
  if (!engine::FolderExists(sound)) GTEST_SKIP() << "no Sound folder in the data tree yet";
  for (const char* s : {"gunlaser/shoot", "coingun/acton", "wood/hit", "stone/hit"}) {
    const std::string dir = sound + "/lofi/" + s;
    EXPECT_TRUE(engine::FolderExists(dir) && !engine::ListFiles(dir).empty()) << dir;
  }
}

}  // namespace
}  // namespace minigametest
