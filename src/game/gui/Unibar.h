#pragma once
// The fill bar of the HUD: a back stretched to w pixels, the fill line over it from the left, an
// icon in its middle and an end cap at each side. Type "fly" is the jet-pack bar, any other type
// the health bar. Built at 1x; its owner scales it.
#include <memory>
#include <string>

#include "engine/Display.h"

namespace game {

class Unibar : public engine::Sprite {
 public:
  explicit Unibar(const std::string& type = "fly", int w = 0);
  static std::shared_ptr<Unibar> Create(const std::string& type = "fly", int w = 0) {
    return std::make_shared<Unibar>(type, w);
  }

  // The fill: p clamped to 0..1 (not a number empties it), the line w x p pixels to a tenth.
  void SetPercent(double p);
  double LineWidth() const;  // in the bar's pixels
  int w = 0;

 private:
  std::shared_ptr<engine::Image> back_, line_, icon_, capLeft_, capRight_;
};

}  // namespace game
