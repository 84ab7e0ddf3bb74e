#pragma once
// The kicking game: a monk between two blocks kicks the side the player touches. Wood breaks and
// pays a bonus that grows with every good kick; stone costs the bonus. Between kicks the points
// drain, faster the higher the bonus.
#include <memory>

#include "engine/Display.h"
#include "minigames/MiniGame.h"

namespace minigames {

class MonkGame : public MiniGame {
 public:
  static constexpr const char* kMovie = "Data/Textures/Minigames/mg.monk";
  static std::shared_ptr<MonkGame> Create();

  void Frame() override;  // onF
  void Click(engine::TouchEvent& e);
  // Both sides given (1 wood, 0 stone), or drawn when left at -1: never two stones.
  void BuildRL(int l = -1, int r = -1);

  int64_t tscore = 0;
  int bonus = 60;
  int combo = 0;
  bool hit = false;
  int num_monk = -1;
  int num_l = 1, num_r = 1;
  float scl = 1;
  std::shared_ptr<engine::FrameClip> playermonk;
  std::shared_ptr<engine::Image> img_l, img_r;
  std::shared_ptr<engine::TextField> sf;
  std::shared_ptr<engine::Sprite> scorepop, trash;

 protected:
  void Build() override;  // BuildSpace
  int64_t Points() const override { return std::max<int64_t>(0, tscore); }
  void Clean() override;

 private:
  void BuildPlayer(const std::string& act, double fps, bool kick = false);
  void OnComplete();
  void Hit();
  bool kickEnded_ = false;
  bool mirrored_ = false;
  int monkIndex_ = 0;
};

}  // namespace minigames
