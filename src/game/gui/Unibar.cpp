/*
 * Assembles the bar once from images chosen by type; after that a change of value only rescales
 * the fill line. Missing textures count as size 0, which the scaling code checks before it
 * divides.
 */
#include "game/gui/Unibar.h"

#include <algorithm>
#include <cmath>

#include "game/gui/GuiArt.h"

namespace game {
namespace {

float TextureWidth(const engine::Image& image) {
  return image.GetTexture() ? image.GetTexture()->Width() : 0;
}
float TextureHeight(const engine::Image& image) {
  return image.GetTexture() ? image.GetTexture()->Height() : 0;
}

}  // namespace

// A negative width becomes 0, so no scale below turns negative.
Unibar::Unibar(const std::string& type, int width) : w(std::max(0, width)) {
  touchable = false;
  const bool fly = type == "fly";
  back_ = GuiImage("tube_back");
  line_ = GuiImage(fly ? "jetpackline-line" : "health-line");
  icon_ = GuiImage(fly ? "icon_jetpack" : "icon_health");
  capLeft_ = GuiImage("tube_ending");
  capRight_ = GuiImage("tube_ending");

  const float backW = static_cast<float>(w);
  if (const float tw = TextureWidth(*back_); tw > 0) back_->scaleX = backW / tw;
  const float backH = TextureHeight(*back_);
  // Centres the line in the height of the back, floored to a whole pixel.
  line_->y = std::floor((backH - TextureHeight(*line_)) / 2);
  icon_->x = std::floor((backW - TextureWidth(*icon_)) / 2);
  icon_->y = std::floor((backH - TextureHeight(*icon_)) / 2);
  capLeft_->x = 0;
  // The right cap overlaps the back's last pixel.
  capRight_->x = backW - 1;
  // The order is the drawing order: the icon lies over the fill and the caps over both ends.
  for (const auto& part : {back_, line_, icon_, capLeft_, capRight_}) AddChild(part);
  SetPercent(0);
}

void Unibar::SetPercent(double p) {
  if (!(p > 0)) p = 0;  // below 0 and not a number alike
  p = std::min(p, 1.0);
  // Rounds to the nearest tenth: w 30 and p 0.111 give 3.33, which becomes 3.3.
  const double width = std::floor(w * p * 10 + 0.5) * 0.1;
  const float tw = TextureWidth(*line_);
  line_->scaleX = tw > 0 ? static_cast<float>(width / tw) : 0;
}

double Unibar::LineWidth() const {
  return line_->Width();
}

}  // namespace game
