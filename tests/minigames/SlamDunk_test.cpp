// The basketball: the goal square's sequences, the power of a drag, the streak's points and the
// physics world's bounces.
#include <chipmunk/chipmunk.h>

#include <cmath>

#include "minigames/MinigameFixture.h"
#include "minigames/SlamDunkJuniorGame.h"

namespace minigametest {
namespace {

using minigames::SDJfzx;
using minigames::SlamDunkJuniorGame;

// Drives the basketball game in two ways: At feeds positions straight to the goal check without
// any physics, while Throw and Fetch go through the touch handling.
class SlamDunkTest : public MinigameTest {
 protected:
  std::shared_ptr<SlamDunkJuniorGame> game;
  void SetUp() override {
    MinigameTest::SetUp();
    game = Play(SlamDunkJuniorGame::Create());
  }
  // A point of the goal square by fractions of its size (may lie outside it).
  void At(float fx, float fy) {
    const auto& r = game->chekRect;
    game->ChekStep(r.x + fx * r.width, r.y + fy * r.height);
  }
  void DropThrough() {
    // The points at 0.1 and 0.3 are in the upper half, 0.85 is the first below 80 % and makes the
    // goal, and 1.2 is outside again so that the next drop can count.
    for (float fy : {-0.2f, 0.1f, 0.3f, 0.6f, 0.85f, 0.95f, 1.2f}) At(0.5f, fy);
  }
  // Throw and Fetch send the same tap, and the game's state decides what it does, so a test has to
  // call them in turn.
  void Throw() { Tap(900, 300); }  // a tap throws with power 0
  void Fetch() { Tap(900, 300); }  // a tap while the ball flies brings the next ball
};

TEST_F(SlamDunkTest, TheGoalSquareCountsABallThatDropsThroughFromAbove) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> path;
    int goals;
  };
  // A goal needs a point in the upper half and later one deeper than 80 %. Leaving sideways in
  // between does not cancel the first, and after a goal the ball must leave the square before
  // another counts.
  const Case cases[] = {
      {"straight down through the square",
       {{0.5f, -0.1f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0.5f, 0.9f}, {0.5f, 1.1f}},
       1},
      {"in from below, never in the upper half",
       {{0.5f, 1.1f}, {0.5f, 0.9f}, {0.5f, 0.6f}, {0.5f, 0.9f}, {0.5f, 1.2f}},
       0},
      {"upper half, out sideways, back in deep", {{0.5f, 0.2f}, {1.2f, 0.2f}, {1.2f, 0.9f}, {0.5f, 0.9f}}, 1},
      {"no second goal before the ball leaves", {{0.5f, 0.2f}, {0.5f, 0.9f}, {0.5f, 0.2f}, {0.5f, 0.95f}}, 1},
      {"out and down again: a second goal",
       {{0.5f, 0.2f}, {0.5f, 0.9f}, {0.5f, 1.2f}, {0.5f, 0.2f}, {0.5f, 0.9f}},
       2},
      {"exactly at 80 % is not deeper", {{0.5f, 0.2f}, {0.5f, 0.8f}}, 0},
      {"the right edge is outside", {{1.0f, 0.2f}, {1.0f, 0.9f}}, 0},
      {"the left edge is inside", {{0.0f, 0.2f}, {0.0f, 0.9f}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->PlaceBall();
    // One game serves all the cases, so the count goes back to 0 before each path.
    game->ballNum = 0;
    game->ballThisGame = false;
    for (auto [fx, fy] : c.path) At(fx, fy);
    EXPECT_EQ(game->ballNum, c.goals);
  }
}

TEST_F(SlamDunkTest, GoalsInARowScoreQuadraticallyAndAMissResetsTheStreak) {
  for (int n = 1; n <= 4; ++n) {
    Throw();
    DropThrough();
    EXPECT_EQ(game->ballNum, n);
    Fetch();
  }
  // The nth goal in a row pays 100 * n * n, so the fourth pays 1600 and the sum is 3000. After a
  // miss the next goal pays 100 again.
  EXPECT_EQ(game->score, 100 + 400 + 900 + 1600);
  EXPECT_EQ(game->scoref->Text(), "3000$");
  EXPECT_EQ(game->balls->NumChildren(), 4);
  Throw();
  Fetch();  // no goal with that throw
  EXPECT_EQ(game->ballNum, 0);
  EXPECT_EQ(game->balls->NumChildren(), 0);
  Throw();
  DropThrough();
  EXPECT_EQ(game->score, 3000 + 100);
  // The goal text starts above full opacity and fades by 0.01 a frame.
  EXPECT_EQ(game->tf->Text(), "100$");
  EXPECT_FLOAT_EQ(game->tf->alpha, 2);
  RunFrames(1);
  EXPECT_NEAR(game->tf->alpha, 1.99f, 1e-4);
}

// The power is the drag divided by half the window height, at most 1, and the ball's speed is 3 *
// sx times that. In the 630 high window half is 315, so a drag of 157.5 gives power 0.5 and speed
// 1.5 * sx, and a drag of 630 throws no harder than one of 315.
TEST_F(SlamDunkTest, TheDragSetsThePowerArrowAndTheThrow) {
  const float half = static_cast<float>(GMS::screenY / 2);
  const double sx = game->fzx->sx();
  struct Case {
    float drag;  // to the right of the start
    const char* arrow;
    double speed;  // of the ball after the throw
  } cases[] = {
      {half, "power-pow_08", 3 * sx},
      {2 * half, "power-pow_08", 3 * sx},
      {0.5f * half, "power-pow_03", 1.5 * sx},
      {0.2f * half, "power-pow_00", 0.6 * sx},
      {0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    game->PlaceBall();
    Touch(engine::TouchPhase::Began, 500, 300);
    EXPECT_TRUE(game->powpow->visible);
    if (c.arrow) {
      Touch(engine::TouchPhase::Moved, 500 + c.drag, 300);
      EXPECT_EQ(game->powpow->GetTexture(), game->Atlas()->GetTexture(c.arrow));
    }
    Touch(engine::TouchPhase::Ended, 500 + c.drag, 300);
    EXPECT_FALSE(game->stage_targeting);
    EXPECT_FALSE(game->powpow->visible);
    // Read before any frame runs, so gravity and walls have not yet changed the velocity of the
    // throw.
    const cpVect v = cpBodyGetVelocity(game->fzx->Ball());
    EXPECT_NEAR(cpvlength(v), c.speed, 1e-3);
    if (c.speed > 0) EXPECT_LT(v.x, 0) << "thrown opposite to the drag";
    EXPECT_NEAR(cpBodyGetMass(game->fzx->Ball()), 1, 1e-9);
    Fetch();
  }
}

TEST_F(SlamDunkTest, AnEndWithoutABeginSincePlacingThrowsNothing) {
  Touch(engine::TouchPhase::Began, 500, 300);
  Touch(engine::TouchPhase::Ended, 800, 300);
  Fetch();
  // Makes sure that the tap which brought the ball has not thrown it too; otherwise the end sent
  // below would test nothing.
  ASSERT_TRUE(game->stage_targeting);
  engine::TouchEvent stale;
  stale.phase = engine::TouchPhase::Ended;
  stale.stageX = 900;
  stale.stageY = 300;
  game->OnMove(stale);
  EXPECT_TRUE(game->stage_targeting) << "a second finger's end must not throw from the old start";
}

TEST_F(SlamDunkTest, ABallDroppedAboveTheHoopScoresOnce) {
  game->fzx->PlaceBall(SDJfzx::backetX + SDJfzx::basketsize / 2, 40);
  // Puts the game in the state a throw leaves it in, since the ball was placed directly in the
  // physics world.
  game->stage_targeting = false;
  for (int i = 0; i < 600 && !game->fzx->BallAtRest(); ++i) RunFrames(1);
  const cpVect p = cpBodyGetPosition(game->fzx->Ball()), v = cpBodyGetVelocity(game->fzx->Ball());
  EXPECT_TRUE(game->fzx->BallAtRest())
      << "the ball comes to rest on the floor, not at " << p.x << "," << p.y << " moving " << v.x << ","
      << v.y << " spin " << cpBodyGetAngularVelocity(game->fzx->Ball());
  EXPECT_EQ(game->ballNum, 1);
  EXPECT_EQ(game->score, 100);
}

TEST_F(SlamDunkTest, BouncesMixTheElasticitiesAndLoseSpeed) {
  // The mix is the average of the two values, kept within 0 to 1: 1.4 and -0.5 give 0.45, -2 and 0
  // average -1 and give 0, and 3 and 1 average 2 and give 1.
  EXPECT_DOUBLE_EQ(SDJfzx::MixElasticity(1.4, 0), 0.7);
  EXPECT_DOUBLE_EQ(SDJfzx::MixElasticity(1.4, -0.5), 0.45);
  EXPECT_DOUBLE_EQ(SDJfzx::MixElasticity(-2, 0), 0);
  EXPECT_DOUBLE_EQ(SDJfzx::MixElasticity(3, 1), 1);
  SDJfzx& w = *game->fzx;
  w.PlaceBall(w.sx() - 100, 150);
  cpBodySetVelocity(w.Ball(), cpv(600, 0));
  double before = 0, after = 0;
  for (int i = 0; i < 60; ++i) {
    const double vx = cpBodyGetVelocity(w.Ball()).x;
    w.Frame();
    // A change of sign within one frame marks the bounce off the right wall. If none comes, before
    // stays 0 and the ASSERT below stops the test ahead of the division.
    if (vx > 0 && cpBodyGetVelocity(w.Ball()).x < 0) {
      before = vx;
      after = -cpBodyGetVelocity(w.Ball()).x;
      break;
    }
  }
  ASSERT_GT(before, 0) << "the ball reached the right wall";
  EXPECT_GT(after / before, 0.55);
  EXPECT_LT(after / before, 0.85);
}

// Chipmunk looks for contacts at discrete steps, so a ball fast enough could jump over a thin wall
// between two of them. The throws go straight left at full power from three heights within the
// board.
TEST_F(SlamDunkTest, AFullPowerThrowCannotPassTheBackboard) {
  SDJfzx& w = *game->fzx;
  const double top = SDJfzx::basketLevel - 70, bottom = top + 100;
  for (double y : {top + 10, top + 40, top + 60}) {
    SCOPED_TRACE(y);
    w.PlaceBall(w.sx() - 40, y);
    w.BallImpulse(M_PI, 1);
    for (int i = 0; i < 90; ++i) {
      w.Frame();
      const cpVect p = cpBodyGetPosition(w.Ball());
      // The limit holds only at the height of the board; above or below it the ball may go further
      // left.
      if (p.y > top && p.y < bottom) ASSERT_GT(p.x, SDJfzx::walls + 10) << "frame " << i;
    }
  }
}

}  // namespace
}  // namespace minigametest
