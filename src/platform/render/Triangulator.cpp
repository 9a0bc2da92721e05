#include "platform/render/Triangulator.h"

#include <cmath>

namespace bv {

namespace {

float Cross(Vector2 a, Vector2 b, Vector2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

float Triangulator::SignedArea(std::span<const Vector2> points) {
  double sum = 0;
  size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = points[i], b = points[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(sum * 0.5);
}

bool Triangulator::IsConvex(std::span<const Vector2> points) {
  size_t n = points.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
    if (std::fabs(c) < 1e-6f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  // A convex outline also turns around only once; a star drawn in one stroke does not.
  double turned = 0;
  for (size_t i = 0; i < n; ++i) {
    Vector2 d0 = points[(i + 1) % n] - points[i], d1 = points[(i + 2) % n] - points[(i + 1) % n];
    turned += std::atan2(d0.x * d1.y - d0.y * d1.x, d0.x * d1.x + d0.y * d1.y);
  }
  return sign != 0 && std::fabs(std::fabs(turned) - 2 * Mathf::PI) < 0.1;
}

bool Triangulator::IsEar(std::span<const Vector2> points, size_t at) const {
  size_t m = remaining.size();
  int ia = remaining[(at + m - 1) % m], ib = remaining[at], ic = remaining[(at + 1) % m];
  Vector2 a = points[ia], b = points[ib], c = points[ic];
  if (Cross(a, b, c) <= 0) return false;
  for (size_t k = 0; k < m; ++k) {
    int iv = remaining[k];
    if (iv == ia || iv == ib || iv == ic) continue;
    Vector2 v = points[iv];
    // An outline that touches itself repeats a corner; that copy does not block the ear.
    if (Same(v, a) || Same(v, b) || Same(v, c)) continue;
    if (InTriangle(v, a, b, c)) return false;
  }
  return true;
}

bool Triangulator::Triangulate(std::span<const Vector2> points, std::vector<int>& out) {
  out.clear();
  size_t n = points.size();
  if (n < 3) return false;
  float area = SignedArea(points);
  if (std::fabs(area) < 1e-6f) return false;

  // Work counter-clockwise; the emitted triangles are flipped back to the input winding.
  bool flip = area < 0;
  remaining.clear();
  for (size_t i = 0; i < n; ++i) remaining.push_back(static_cast<int>(flip ? n - 1 - i : i));
  auto emit = [&](int a, int b, int c) {
    out.push_back(a);
    out.push_back(flip ? c : b);
    out.push_back(flip ? b : c);
  };

  size_t start = 0;
  while (remaining.size() > 3) {
    size_t m = remaining.size();
    bool clipped = false;
    for (size_t k = 0; k < m; ++k) {
      size_t at = (start + k) % m;
      if (!IsEar(points, at)) continue;
      emit(remaining[(at + m - 1) % m], remaining[at], remaining[(at + 1) % m]);
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(at));
      start = at % (m - 1);
      clipped = true;
      break;
    }
    if (clipped) continue;
    // No ear: the rest is degenerate (collinear runs) or the outline crosses itself. Drop a
    // flat corner if there is one, else clip anyway so a bad outline still draws something.
    size_t flat = m;
    for (size_t k = 0; k < m && flat == m; ++k) {
      Vector2 a = points[remaining[(k + m - 1) % m]], b = points[remaining[k]],
              c = points[remaining[(k + 1) % m]];
      if (std::fabs(Cross(a, b, c)) < 1e-6f) flat = k;
    }
    size_t at = flat == m ? start % m : flat;
    if (flat == m) emit(remaining[(at + m - 1) % m], remaining[at], remaining[(at + 1) % m]);
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(at));
    start = at % (m - 1);
  }
  if (std::fabs(Cross(points[remaining[0]], points[remaining[1]], points[remaining[2]])) > 0)
    emit(remaining[0], remaining[1], remaining[2]);
  return !out.empty();
}

}  // namespace bv
