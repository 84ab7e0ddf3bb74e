#pragma once
#include <cstdint>

namespace engine {

struct Point {
  float x = 0, y = 0;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  bool Empty() const { return width <= 0 || height <= 0; }
};

struct IntRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// 2D affine transform: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Point Apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  // this * other: apply other first, then this.
  Matrix operator*(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Matrix Inverted() const;
};

// A colour written 0xRRGGBB, as the content files and the code write colours.
using Rgb = uint32_t;

}  // namespace engine
