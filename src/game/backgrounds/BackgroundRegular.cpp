#include "game/backgrounds/BackgroundRegular.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Strip images at the zoom along the bottom of the screen, one strip more than the screen needs.
std::shared_ptr<engine::Sprite> Strips(const engine::TexturePtr& strip, const BackgroundScreen& screen) {
  auto row = engine::Sprite::Create();
  const double w = strip->Width() * screen.zoom, h = strip->Height() * screen.zoom;
  if (w < 1) return row;
  const int count = static_cast<int>(std::ceil(screen.width / w)) + 1;
  for (int i = 0; i < count; ++i) {
    auto image = engine::Image::Create(strip);
    image->scaleX = image->scaleY = static_cast<float>(screen.zoom);
    image->x = static_cast<float>(i * w);
    image->y = static_cast<float>(screen.height - h);
    row->AddChild(image);
  }
  return row;
}

}  // namespace

BackgroundRegular::BackgroundRegular(const engine::TexturePtr& front, const engine::TexturePtr& back,
                                     const engine::TexturePtr& sky, const BackgroundScreen& screen) {
  sky_ = engine::Sprite::Create();
  const double skyW = sky->Width() * screen.zoom, skyH = sky->Height() * screen.zoom;
  // Stretched to the screen's height when the zoomed strip would fall short.
  const double skyScaleY =
      skyH < screen.height && sky->Height() > 0 ? screen.height / sky->Height() : screen.zoom;
  if (skyW >= 1)
    for (double at = 0; at < screen.width; at += skyW) {
      auto image = engine::Image::Create(sky);
      image->scaleX = static_cast<float>(screen.zoom);
      image->scaleY = static_cast<float>(skyScaleY);
      image->x = static_cast<float>(at);
      sky_->AddChild(image);
    }
  back_ = Strips(back, screen);
  front_ = Strips(front, screen);
  partWide = static_cast<int>(std::lround(front->Width() * screen.zoom));
  AddChild(sky_);
  AddChild(back_);
  AddChild(front_);
}

void BackgroundRegular::MoveX() {
  frontX_ = Wrap(frontX_ + kFront * moveX, partWide);
  backX_ = Wrap(backX_ + kBack * moveX, partWide);
  front_->x = static_cast<float>(std::round(frontX_));
  back_->x = static_cast<float>(std::round(backX_));
}

void BackgroundRegular::MoveY() {
  // The strips may sink when the camera rises, but never rise above where they stand.
  frontY_ = std::max(0.0, frontY_ + kFront * moveY);
  backY_ = std::max(0.0, backY_ + kBack * moveY);
  front_->y = static_cast<float>(std::round(frontY_));
  back_->y = static_cast<float>(std::round(backY_));
}

}  // namespace game
