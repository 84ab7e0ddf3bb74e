#pragma once
// The basketball: drag and release to throw the ball opposite to the drag; a ball that drops
// through the basket from above scores 100 x n x n for the n-th goal in a row.
#include <memory>

#include "engine/Display.h"
#include "minigames/MiniGame.h"
#include "minigames/SDJfzx.h"

namespace minigames {

class SlamDunkJuniorGame : public MiniGame {
 public:
  static constexpr const char* kMovie = "Data/Textures/Minigames/mg.sdjgame";
  // Sets the menu's back target and starts converting the movie (the caller makes it shared).
  static std::shared_ptr<SlamDunkJuniorGame> Create();

  void Frame() override;
  void OnMove(engine::TouchEvent& e);
  // The goal check of one frame, with the ball centre in screen pixels.
  void ChekStep(float bx, float by);
  void PlaceBall();

  double gamescale = 1;
  std::unique_ptr<SDJfzx> fzx;
  bool stage_targeting = false;
  engine::Point p_start;
  bool began_ = false;  // a touch began since the ball was placed
  engine::Rect chekRect;
  int chekStage = 0;
  bool chekTOP = false;
  int ballNum = 0;
  bool ballThisGame = false;
  int64_t score = 0;
  std::shared_ptr<engine::TextField> tf, scoref;
  std::shared_ptr<engine::Sprite> balls;
  std::shared_ptr<engine::Image> ball, powpow, xballs, shadow;

 protected:
  void Build() override;
  int64_t Points() const override { return score; }
  void Clean() override;

 private:
  void SetChek();
  void Goal();
  void BuildBalls();
  void SyncPictures();
};

}  // namespace minigames
