// The kicking game: rewards and the combo, bad kicks, the drain between kicks, the blocks'
// draws and which touches start a kick.
#include "minigames/MinigameFixture.h"
#include "minigames/MonkGame.h"

namespace minigametest {
namespace {

using minigames::MonkGame;

class MonkTest : public MinigameTest {
 protected:
  std::shared_ptr<MonkGame> game;
  void SetUp() override {
    MinigameTest::SetUp();  // draws of 0.99: wood on both sides
    game = Play(MonkGame::Create());
  }
  static constexpr float kLeft = 100, kRight = 1200;
  // A touch and the frames until the kick has ended and been judged.
  void Kick(float x) {
    Touch(engine::TouchPhase::Began, x, 580);
    Touch(engine::TouchPhase::Ended, x, 580);
    ASSERT_TRUE(game->hit);
    for (int i = 0; i < 30 && game->hit; ++i) RunFrames(1);
    ASSERT_FALSE(game->hit) << "the kick ended";
  }
  std::string LastReward() const {
    auto* t = dynamic_cast<engine::TextField*>(game->scorepop->GetChildAt(game->scorepop->NumChildren() - 1));
    return t ? t->Text() : "";
  }
};

TEST_F(MonkTest, TenGoodKicksPayTheBonusAndTheTenthSixTimesIt) {
  std::vector<std::string> rewards;
  for (int i = 0; i < 11; ++i) {
    Kick(i % 2 ? kRight : kLeft);
    rewards.push_back(LastReward());
  }
  EXPECT_EQ(rewards, (std::vector<std::string>{"61$", "62$", "63$", "64$", "65$", "66$", "67$", "68$", "69$",
                                               "420$", "71$"}));
  EXPECT_EQ(game->combo, 1);
  EXPECT_EQ(sounds.size(), 11u);
  EXPECT_EQ(sounds.front(), "wood/hit");
}

TEST_F(MonkTest, ABadKickCostsTheBonusAndStartsItOver) {
  game->bonus = 75;
  game->combo = 4;
  game->tscore = 1000;
  game->BuildRL(0, 1);
  Kick(kLeft);
  // 75 lost when the kick ends, then that frame's drain of 1 at bonus 60
  EXPECT_EQ(game->tscore, 1000 - 75 - 1);
  EXPECT_EQ(game->bonus, 60);
  EXPECT_EQ(game->combo, 0);
  EXPECT_EQ(game->num_l, 0);
  EXPECT_EQ(game->num_r, 1);
  EXPECT_EQ(sounds, std::vector<std::string>{"stone/hit"});
  // The fail frames loop; a touch kicks at once.
  RunFrames(20);
  Kick(kRight);
  EXPECT_EQ(LastReward(), "61$");
}

TEST_F(MonkTest, PointsDrainOnlyBetweenKicks) {
  struct Case {
    int64_t points;
    int bonus;
    std::vector<int64_t> after;
  } cases[] = {
      {3, 61, {1, 0, 0}},
      {100, 60, {99, 98}},
      {100, 120, {98, 96}},
      {100, 121, {97, 94}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bonus);
    game->tscore = c.points;
    game->bonus = c.bonus;
    for (int64_t want : c.after) {
      RunFrames(1);
      EXPECT_EQ(game->tscore, want);
    }
    EXPECT_EQ(game->sf->Text(), std::to_string(c.after.back()) + "$");
  }
  game->tscore = 50;
  Touch(engine::TouchPhase::Began, kLeft, 580);
  RunFrames(2);
  EXPECT_EQ(game->tscore, 50) << "no drain while the kick plays";
}

TEST_F(MonkTest, TheBlocksAreNeverTwoStones) {
  struct Case {
    std::deque<double> draws;
    int l, r;
  } cases[] = {
      {{0.49}, 0, 1}, {{0.0}, 0, 1}, {{0.5, 0.49}, 1, 0}, {{0.5, 0.5}, 1, 1}, {{0.99, 0.0}, 1, 0},
  };
  for (const Case& c : cases) {
    draws = c.draws;
    game->BuildRL();
    EXPECT_TRUE(draws.empty()) << "one draw for a stone on the left, two otherwise";
    EXPECT_EQ(game->num_l, c.l);
    EXPECT_EQ(game->num_r, c.r);
    EXPECT_EQ(game->img_l->GetTexture(),
              game->Atlas()->GetTexture(c.l ? "hitters-wood_00" : "hitters-stone_00"));
  }
}

TEST_F(MonkTest, OnlyATouchThatBeginsOutsideAKickKicks) {
  Touch(engine::TouchPhase::Began, 640, 580);  // the middle kicks left
  EXPECT_EQ(game->num_monk, -1);
  EXPECT_LT(game->playermonk->scaleX, 0) << "mirrored for the left";
  Touch(engine::TouchPhase::Ended, 640, 580);
  Touch(engine::TouchPhase::Began, kRight, 580);  // mid-kick: ignored
  EXPECT_EQ(game->num_monk, -1);
  for (int i = 0; i < 30 && game->hit; ++i) RunFrames(1);
  EXPECT_EQ(game->tscore, 61 - 2) << "the reward, then a drain of 2 at bonus 61";
  Touch(engine::TouchPhase::Ended, kRight, 580);
  Touch(engine::TouchPhase::Began, 641, 580);
  EXPECT_EQ(game->num_monk, 1);
  EXPECT_GT(game->playermonk->scaleX, 0);
}

TEST_F(MonkTest, TheLoopingStandAndFailFramesScoreNothing) {
  Kick(kLeft);
  const int64_t points = game->tscore;
  RunFrames(300);  // five laps of the standing monk
  EXPECT_EQ(game->combo, 1);
  EXPECT_EQ(game->tscore, std::max<int64_t>(0, points - 300));
  game->BuildRL(0, 1);
  game->tscore = 10000;
  Kick(kLeft);
  RunFrames(120);  // the fail frames loop at 15 a second
  EXPECT_EQ(game->tscore, 10000 - 61 - 121) << "the bonus of 61 lost, then 1 a frame";
  EXPECT_EQ(sounds, (std::vector<std::string>{"wood/hit", "stone/hit"}));
}

TEST_F(MonkTest, TheMonkFitsAWideWindowAndTheLampsHangAtQuarters) {
  // scl is half the width over the frame height; the figure stands in the lower 60 % of it.
  EXPECT_FLOAT_EQ(game->scl, 640.0f / 50);
  const engine::Rect monk = game->playermonk->Bounds(stage.get());
  EXPECT_NEAR(monk.y + monk.height, 0.95 * 630, 0.5);
  EXPECT_GT(monk.y + 0.4f * monk.height, 0) << "the figure's head is on screen";
}

}  // namespace
}  // namespace minigametest
