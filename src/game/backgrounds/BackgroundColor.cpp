/*
 * Covers the screen with a single child: the picture scaled separately on each axis, so its
 * proportions may change, or a plain quad when it is null or has an empty side.
 */
#include "game/backgrounds/BackgroundColor.h"

namespace game {

BackgroundColor::BackgroundColor(const engine::TexturePtr& picture, const BackgroundScreen& screen) {
  const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  if (picture && picture->Width() > 0 && picture->Height() > 0) {
    auto image = engine::Image::Create(picture);
    image->scaleX = w / picture->Width();
    image->scaleY = h / picture->Height();
    AddChild(image);
  } else {
    AddChild(engine::Quad::Create(w, h, kPlainColor));
  }
}

}  // namespace game
