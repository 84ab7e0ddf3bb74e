#pragma once
// A filled rectangle of one colour, the base of Image.
#include <memory>

#include "engine/DisplayObject.h"

namespace engine {

class RenderBatch;

class Quad : public DisplayObject {
 public:
  Quad(float width, float height, Rgb color = 0xFFFFFF) : width_(width), height_(height), color(color) {}
  static std::shared_ptr<Quad> Create(float w, float h, Rgb color = 0xFFFFFF) {
    return std::make_shared<Quad>(w, h, color);
  }
  void SetSize(float w, float h) {
    width_ = w;
    height_ = h;
  }
  Rect LocalBounds() const override { return {0, 0, width_, height_}; }
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;

 protected:
  float width_, height_;

 public:
  Rgb color;  // multiplies the texture of an Image
};

}  // namespace engine
