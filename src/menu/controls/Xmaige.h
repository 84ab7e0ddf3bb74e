#pragma once
// One picture at a given scale (the menu scale when 0).
#include "engine/Display.h"

class Xmaige : public engine::Image {
 public:
  explicit Xmaige(engine::TexturePtr picture, double scale = 0);
};
