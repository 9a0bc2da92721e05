#pragma once
#include <cmath>

#include "platform/engine/Math.h"

namespace bv {

// x' = a x + c y + tx, y' = b x + d y + ty: object space to world, world to device pixels.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // this after first: (this * first)(p) = this(first(p)).
  Affine2D operator*(const Affine2D& first) const {
    return {a * first.a + c * first.b,        b * first.a + d * first.b,
            a * first.c + c * first.d,        b * first.c + d * first.d,
            a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
  }
  float Determinant() const { return a * d - b * c; }
  // How much lengths grow on average: the square root of the area change.
  float MeanScale() const { return std::sqrt(std::fabs(Determinant())); }
  bool Invert(Affine2D& out) const {
    float det = Determinant();
    if (std::fabs(det) < 1e-20f) return false;
    float inv = 1.0f / det;
    out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    return true;
  }
};

}  // namespace bv
