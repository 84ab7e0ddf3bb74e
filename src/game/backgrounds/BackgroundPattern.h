#pragma once
#include "game/backgrounds/BackgroundProto.h"

namespace game {

// The picture tiled over the screen at the game zoom and scrolled at 0.15 of the camera.
class BackgroundPattern : public BackgroundProto {
 public:
  static constexpr double kParallax = 0.15;
  BackgroundPattern(const engine::TexturePtr& picture, const BackgroundScreen& screen);
  double OffsetX() const { return offsetX_; }
  double OffsetY() const { return offsetY_; }

 protected:
  void MoveX() override;
  void MoveY() override;

 private:
  double offsetX_ = 0, offsetY_ = 0;
};

}  // namespace game
