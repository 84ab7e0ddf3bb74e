#pragma once
// The baseline of the drawing benchmarks: one textured quad written straight into the vertex and
// index arrays, as a hand-written loop over plain records would, with no display tree.
#include "engine/Geometry.h"
#include "engine/Renderer.h"

namespace bench {

[[gnu::always_inline]] inline void WriteBareQuad(engine::Vertex*& v, int*& ix, int& base,
                                                 const engine::Matrix& m, float w, float h,
                                                 const engine::Rect& uv, float iw, float ih) {
  float wx = m.a * w, wy = m.b * w, hx = m.c * h, hy = m.d * h;
  float u0 = uv.x * iw, v0 = uv.y * ih, u1 = (uv.x + uv.width) * iw, v1 = (uv.y + uv.height) * ih;
  v[0] = {m.tx, m.ty, 255, 255, 255, 255, u0, v0};
  v[1] = {m.tx + wx, m.ty + wy, 255, 255, 255, 255, u1, v0};
  v[2] = {m.tx + hx, m.ty + hy, 255, 255, 255, 255, u0, v1};
  v[3] = {m.tx + wx + hx, m.ty + wy + hy, 255, 255, 255, 255, u1, v1};
  ix[0] = base;
  ix[1] = base + 1;
  ix[2] = base + 3;
  ix[3] = base;
  ix[4] = base + 3;
  ix[5] = base + 2;
  base += 4;
  v += 4;
  ix += 6;
}

}  // namespace bench
