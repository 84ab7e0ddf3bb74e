#pragma once
// The lane shooter: zombies walk in from the right across a band of lanes; the hero walks to the
// touched lane and fires a laser across the screen that kills every zombie of the lane ahead of
// him. Ten shots a magazine, which reloads by itself, one shot every four frames, once empty.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Display.h"
#include "minigames/MiniGame.h"

namespace minigames {

// A zombie: its position is the middle of its feet.
class Enm : public engine::Sprite {
 public:
  Enm();  // draws the speed
  virtual void Build(float scale, std::vector<engine::TexturePtr> frames, engine::Juggler* clock);
  void Clean();
  engine::Rect CR() const { return {x - 6 * scale_, y - 19 * scale_, 12 * scale_, 19 * scale_}; }
  double speed = 0;
  double xs = 0;
  std::shared_ptr<engine::FrameClip> tv;

 protected:
  explicit Enm(bool drawSpeed);
  float scale_ = 1;
};

class EnmHero : public Enm {
 public:
  EnmHero() : Enm(false) {}
  void Build(float scale, std::vector<engine::TexturePtr> frames, engine::Juggler* clock) override;
  void SetTV(std::vector<engine::TexturePtr> frames, double fps = 6);
  bool RUN = false;

 private:
  engine::Juggler* clock_ = nullptr;
};

class TapzGame : public MiniGame {
 public:
  static constexpr const char* kMovie = "Data/Textures/Minigames/mg.tapz";
  static std::shared_ptr<TapzGame> Create();

  void Frame() override;  // Ef
  void TfTouch(engine::TouchEvent& e);
  // The number of zombies on the field (the hero not counted).
  int Zombies() const;
  std::shared_ptr<Enm> AddZombie(float x, float y);  // as a spawn makes one, without the draws

  float SCALE = 1;
  int BULLETS_TOTAL = 10;
  int BULLETS_CURRENT = 10;
  bool RELOAD_IS = false;
  int RELOAD_TIME = 2;
  int RELOAD_CURRENT = 0;
  double HARDNESS = 0.05;
  float SHOOTZONE = 0;
  float MIN_X = 0;
  float RAND_X = 0;
  std::shared_ptr<EnmHero> PLAYER;
  float PPOIN = 0;
  bool SHOOTX = false;
  std::optional<engine::Rect> SHOOT_POINT;
  double scoreVAL = 0;
  int fxC = 0;
  float fxW = 0;
  std::shared_ptr<engine::Sprite> blood, ems, fx, guix;
  std::shared_ptr<engine::TextField> scoreText;
  std::shared_ptr<engine::Image> touch;

  void SetNewScore(double value);

 protected:
  void Build() override;
  int64_t Points() const override;
  void Clean() override;

 private:
  void Estep();
  void Einit();
  void Shoot();
  void InitReload();
  void BloodFX(float x, float y);
  void RebuildGUI();
  void PlayOnce(std::vector<engine::TexturePtr> frames, double fps, float x, float y, float pivotY);
  void DropFinished();
  std::vector<std::weak_ptr<engine::DisplayObject>> finished_;
  bool firstZombie_ = true;
};

}  // namespace minigames
