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

// The smallest rectangle that holds both (an empty one counts with its position).
inline Rect Union(const Rect& a, const Rect& b) {
  const float x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
  const float x1 = a.Right() > b.Right() ? a.Right() : b.Right();
  const float y1 = a.Bottom() > b.Bottom() ? a.Bottom() : b.Bottom();
  return {x0, y0, x1 - x0, y1 - y0};
}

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
