#pragma once
// The regular landscape: the sky strip stretched over the screen, and the back and front strips
// along the bottom, scrolled at 0.1 and 0.15 of the camera. The picture's columns 0-499 are the
// front strip, 500-999 the back strip and 1001-1023 the sky.
#include "game/backgrounds/BackgroundProto.h"

namespace game {

class BackgroundRegular : public BackgroundProto {
 public:
  static constexpr double kFront = 0.15, kBack = 0.1;
  BackgroundRegular(const engine::TexturePtr& front, const engine::TexturePtr& back,
                    const engine::TexturePtr& sky, const BackgroundScreen& screen);

  engine::Sprite& Sky() const { return *sky_; }
  engine::Sprite& Back() const { return *back_; }
  engine::Sprite& Front() const { return *front_; }

 protected:
  void MoveX() override;
  void MoveY() override;

 private:
  std::shared_ptr<engine::Sprite> sky_, back_, front_;
  double frontX_ = 0, backX_ = 0, frontY_ = 0, backY_ = 0;
};

}  // namespace game
