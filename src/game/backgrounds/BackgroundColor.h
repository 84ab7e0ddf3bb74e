#pragma once
#include "game/backgrounds/BackgroundProto.h"

namespace game {

// The picture stretched over the whole screen; it never moves. Without a picture, a plain quad.
class BackgroundColor : public BackgroundProto {
 public:
  BackgroundColor(const engine::TexturePtr& picture, const BackgroundScreen& screen);
  void SetBackPosition(double, double) override {}

  static constexpr engine::Rgb kPlainColor = 0x1B1B24;
};

}  // namespace game
