/*
 * Inverts an affine transform through its determinant; a zero determinant yields only the opposite
 * translation.
 */
#include "engine/Geometry.h"

namespace engine {

Matrix Matrix::Inverted() const {
  float det = a * d - b * c;
  if (det == 0) return {1, 0, 0, 1, -tx, -ty};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
