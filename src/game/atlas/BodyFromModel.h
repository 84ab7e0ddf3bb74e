#pragma once
// One body template's pictures and what its art says about it.
//
// The model's scene holds a frame labelled model + "_stand", optional frames labelled model +
// "_" + kind for the other kinds (each kind runs to the next labelled frame or the scene's end),
// and model + "_face". Markers: "fp" / "$firepoint" (fire point), "$sp1", "$fx1" (special and
// effect points), "$killzone" (a rectangle), "deepframe" (the kind's frames are an inner clip's).
// Shipped bodies choose their variant by turning every part clip to frame `mframe`; custom heroes
// are dressed in their weapon, skin colour and wear.
#include <string>

#include "game/Body.h"

namespace game {

class FlashSprite;

class BodyFromModel {
 public:
  // The animation kinds, in the order a body's `frames` lists them.
  static const std::vector<std::string>& frameList();
  // At most this many pictures a kind: frame counters have two digits.
  static constexpr int kMaxFrames = 100;

  BodyFromModel(FlashSprite& sheet, Body& body);
};

// The outline of a shipped body: the first path of the shape that is the first child of the
// frame "shape_" + name in the scene "shapes" of "bodymodels", as the body's `fzx_csvector`.
class ReadShape {
 public:
  ReadShape(FlashSprite& sheet, Body& body);
};

}  // namespace game
