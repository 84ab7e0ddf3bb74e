// The lane shooter: the magazine and its reload, which zombies a shot kills, the points, the
// aiming clamps, the spawning and the sounds.
#include "minigames/MinigameFixture.h"
#include "minigames/TapzGame.h"

namespace minigametest {
namespace {

using minigames::TapzGame;

// Play puts a fresh game on screen before each test. The base SetUp leaves the random draws
// refusing spawns, so the field holds just the zombies a test adds itself.
class TapzTest : public MinigameTest {
 protected:
  std::shared_ptr<TapzGame> game;
  void SetUp() override {
    MinigameTest::SetUp();  // the draws say no to every spawn
    game = Play(TapzGame::Create());
  }
  float HeroY() const { return game->PLAYER->y; }
  // A touch on the hero's lane and the frame that fires it.
  void Fire() {
    // The touch is on the lane where the hero already stands, so he has no way to walk and the
    // single frame is enough to fire. While the magazine reloads, the touch arms no shot and the
    // frame passes without one.
    Touch(engine::TouchPhase::Began, 640, HeroY());
    Touch(engine::TouchPhase::Ended, 640, HeroY());
    RunFrames(1);
  }
  std::shared_ptr<minigames::Enm> Zombie(float x, float y) {
    auto z = game->AddZombie(x, y);
    z->xs = 0;  // standing still, so the geometry is exact
    return z;
  }
};

// Ten shots empty the magazine and start the reload by themselves. It then fills one bullet every
// 4 frames, so 10 bullets take 40 frames, and touches are refused for that time.
TEST_F(TapzTest, TheEleventhTouchWaitsForTheFullMagazine) {
  EXPECT_EQ(game->SCALE, 4);
  for (int i = 0; i < 10; ++i) Fire();
  EXPECT_EQ(game->BULLETS_CURRENT, 0);
  EXPECT_TRUE(game->RELOAD_IS);
  Touch(engine::TouchPhase::Began, 640, HeroY());
  EXPECT_FALSE(game->SHOOTX) << "no shot while reloading";
  int frames = 0;
  // The bound of 100 frames ends the loop if the magazine never fills, so that a broken reload
  // fails the test instead of hanging it.
  while (game->BULLETS_CURRENT < 10 && frames < 100) {
    RunFrames(1);
    ++frames;
    if (frames == 4) EXPECT_EQ(game->BULLETS_CURRENT, 1);
  }
  EXPECT_EQ(frames, 40);
  EXPECT_FALSE(game->RELOAD_IS);
  Touch(engine::TouchPhase::Began, 640, HeroY());
  EXPECT_TRUE(game->SHOOTX) << "the frame after the magazine is full shoots again";
}

TEST_F(TapzTest, AShotKillsWhatOverlapsItsBandAheadOfTheMuzzle) {
  const float S = game->SCALE, hx = game->PLAYER->x, hy = HeroY();
  // At scale 4 the band starts 24 pixels right of the hero. A zombie's box reaches 6 S to each
  // side of its x, so one placed at muzzle - 6 S has its right edge exactly on the muzzle.
  const float muzzle = hx + 6 * S;  // the band starts here
  struct Case {
    const char* what;
    float x, y;
    bool dies;
  } cases[] = {
      {"ahead in the lane", 900, hy, true},
      {"at the far edge of the screen", 1275, hy, true},
      {"one pixel into the band", muzzle - 6 * S + 1, hy, true},
      {"touching the muzzle edge only", muzzle - 6 * S, hy, false},
      {"behind the hero", hx - 40, hy, false},
      {"19 S below: edge contact", 900, hy + 19 * S, false},
      {"19 S above: edge contact", 900, hy - 19 * S, false},
      {"just inside below", 900, hy + 19 * S - 1, true},
      {"just inside above", 900, hy - 19 * S + 1, true},
  };
  // Touching edges do not count as overlap. At scale 4 the vertical reach is 19 * 4 = 76 pixels: a
  // zombie 76 away survives and one 75 away dies.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Score and magazine start afresh for each case, so the 10 points can come from this case's
    // zombie alone.
    game->SetNewScore(0);
    game->BULLETS_CURRENT = 10;
    auto z = Zombie(c.x, c.y);
    Fire();
    EXPECT_EQ(z->Parent() == nullptr, c.dies);
    EXPECT_EQ(game->scoreVAL, c.dies ? 10 : 0);
    // A survivor would still stand on the field in the next case, so it is taken off here.
    if (z->Parent()) z->RemoveFromParent(true);
  }
}

TEST_F(TapzTest, TwoZombiesInTheLaneDieFromOneShotWithTheirStains) {
  Zombie(700, HeroY());
  // Ten pixels lower is well inside the 76 pixel reach, so one shot goes through both zombies and
  // costs one bullet.
  Zombie(1000, HeroY() + 10);
  Fire();
  EXPECT_EQ(game->Zombies(), 0);
  EXPECT_EQ(game->scoreVAL, 20);
  EXPECT_EQ(game->scoreText->Text(), "20$");
  EXPECT_EQ(game->blood->NumChildren(), 2);
  EXPECT_EQ(game->BULLETS_CURRENT, 9);
  // The laser is cut into segments the width of its picture, fixed at the first shot.
  EXPECT_EQ(game->fxW, 16 * game->SCALE);
  // A segment is 16 * 4 = 64 pixels wide, and 20 of them span 1280 pixels.
  EXPECT_EQ(game->fxC, 20);
  EXPECT_EQ(game->fx->NumChildren(), 2 + 20 + 1) << "two burns, the laser and the muzzle flash";
  RunFrames(60);
  EXPECT_EQ(game->fx->NumChildren(), 0) << "every effect is removed after playing once";
}

TEST_F(TapzTest, TheFieldKeepsTheFiftyNewestStains) {
  for (int i = 0; i < 26; ++i) {
    // Without the refill the eleventh shot would fall into the reload. With it, 26 shots at two
    // zombies give 52 kills and 520 points, while the two oldest stains of the 52 give way.
    game->BULLETS_CURRENT = 10;
    Zombie(700, HeroY());
    Zombie(900, HeroY());
    Fire();
  }
  EXPECT_EQ(game->scoreVAL, 520);
  EXPECT_EQ(game->blood->NumChildren(), 50);
}

TEST_F(TapzTest, ANarrowWindowStillDrawsAtScaleOne) {
  GMS::screenX = 300;
  GMS::screenY = 200;
  auto narrow = Play(TapzGame::Create());
  // The scale must not fall to zero in a small window, because the lane border (16 S) and the
  // zombies' hit boxes (12 S wide) are multiples of it and would vanish.
  EXPECT_EQ(narrow->SCALE, 1);
  EXPECT_EQ(narrow->MIN_X, 16);
  auto z = narrow->AddZombie(200, narrow->PLAYER->y);
  EXPECT_EQ(z->CR().width, 12) << "a zombie keeps a hit box";
  narrow->RemoveFromParent(true);
}

TEST_F(TapzTest, AZombieThatGetsThroughCostsAThousandButNotBelowZero) {
  game->SetNewScore(500);
  game->HARDNESS = 0.31;
  // AddZombie is called directly because this zombie has to keep its speed: from x = 2 a single
  // frame takes it through. The loss of 1000 from 500 points stops at 0, and HARDNESS drops back
  // to 0.05.
  auto z = game->AddZombie(2, 300);
  RunFrames(1);
  EXPECT_EQ(z->Parent(), nullptr);
  EXPECT_EQ(game->scoreVAL, 0);
  EXPECT_EQ(game->scoreText->Text(), "0$");
  EXPECT_DOUBLE_EQ(game->HARDNESS, 0.05);
  game->SetNewScore(2500.5);
  game->AddZombie(1, 300);
  RunFrames(1);
  // The score keeps its fraction, 2500.5 - 1000 = 1500.5, and only the text is rounded, to 1501.
  EXPECT_EQ(game->scoreVAL, 1500.5);
  EXPECT_EQ(game->scoreText->Text(), "1501$");
}

TEST_F(TapzTest, TouchesAimInsideTheLaneBand) {
  // At scale 4 the band runs from 64 to 566, both ends included. A touch outside it aims one S
  // inside the nearer edge: 62 gives 68, and 567 gives 562.
  const float S = game->SCALE, top = game->MIN_X, bottom = game->MIN_X + game->RAND_X;
  EXPECT_EQ(top, 16 * S);
  EXPECT_EQ(bottom, 630 - 16 * S);
  struct Case {
    float y, aim;
  } cases[] = {
      {top - 2, top + S},        // in the top border, below the score text
      {top, top},                // the band's first row
      {300, 300},                //
      {bottom, bottom},          //
      {bottom + 1, bottom - S},  // in the bottom border
      {629, bottom - S},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    Touch(engine::TouchPhase::Began, 640, c.y);
    Touch(engine::TouchPhase::Ended, 640, c.y);
    EXPECT_EQ(game->PPOIN, c.aim);
  }
  // A touch on the score text is the text's, not the game's.
  game->PPOIN = 300;
  Touch(engine::TouchPhase::Began, 640, 5 * S);
  EXPECT_EQ(game->PPOIN, 300);
}

TEST_F(TapzTest, TheHeroWalksToTheLaneBeforeHeFires) {
  const float S = game->SCALE, start = HeroY();
  Touch(engine::TouchPhase::Began, 640, start + 40 * S);
  RunFrames(1);
  EXPECT_EQ(HeroY(), start + S);
  EXPECT_TRUE(game->PLAYER->RUN);
  // He walks S a frame, so after 37 frames he is still 3 S short of the touched lane. The next
  // frame already ends the run and fires, so the shot does not wait for 40 full steps.
  RunFrames(36);
  EXPECT_EQ(HeroY(), start + 37 * S);
  EXPECT_EQ(game->BULLETS_CURRENT, 10) << "no shot while walking";
  RunFrames(1);
  EXPECT_FALSE(game->PLAYER->RUN);
  EXPECT_EQ(game->BULLETS_CURRENT, 9);
  EXPECT_EQ(sounds, std::vector<std::string>{"gunlaser/shoot"});
}

TEST_F(TapzTest, TheLastShotOfTheMagazineStartsTheReloadSound) {
  for (int i = 0; i < 10; ++i) Fire();
  // Ten shots make eleven sounds, as the reload sound joins the last one and comes before it in
  // the list. The assertion also guards the indexes below.
  ASSERT_EQ(sounds.size(), 11u);
  EXPECT_EQ(sounds[8], "gunlaser/shoot");
  EXPECT_EQ(sounds[9], "coingun/acton");
  EXPECT_EQ(sounds[10], "gunlaser/shoot");
}

TEST_F(TapzTest, ZombiesEnterFromTheRightSortedByDepthAndAtMostNinetyNine) {
  // draws: spawn yes, speed, lane; the first zombie's height pushes the later ones out
  draws = {0.01, 0.5, 0.5, 0.01, 0.0, 0.0};
  RunFrames(2);
  ASSERT_EQ(game->Zombies(), 2);
  const float S = game->SCALE;
  auto* back = game->ems->GetChildAt(0);
  EXPECT_EQ(back->y, game->MIN_X) << "the higher zombie stands behind";
  EXPECT_EQ(back->x, 1280 + 19 * S) << "entered at the end of the frame";
  EXPECT_EQ(game->SHOOTZONE, 19 * S);
  fallback = 0.0;  // every frame says yes
  // After two zombies there is room for 97 more, and 150 frames offer more chances than that, so
  // the count stops at the limit and not for lack of time.
  RunFrames(150);
  EXPECT_EQ(game->ems->NumChildren(), 100) << "the hero and 99 zombies";
}

}  // namespace
}  // namespace minigametest
