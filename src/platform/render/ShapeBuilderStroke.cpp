// Polylines for ShapeBuilder: a strip of three bands per segment (feather, solid, feather)
// with mitred joins, and butt or round ends.
#include <cmath>

#include "platform/render/ShapeBuilder.h"

namespace bv {

namespace {

Vector2 LeftNormal(Vector2 d) { return {-d.y, d.x}; }

}  // namespace

// Adds a half disc that sweeps from normal through back to -normal, so those two must be
// perpendicular unit vectors. After the centre, each step adds a solid vertex and then a clear
// one, hence the stride of two in the index loop.
void ShapeBuilder::RoundCap(Vector2 centre, Vector2 normal, Vector2 back, float core, float outer,
                            Rgba8 c, Mesh& out) {
  int seg = std::max(4, CircleSegments(outer) / 2);
  int mid = out.Add(centre, c);
  int first = static_cast<int>(out.vertices.size());
  for (int k = 0; k <= seg; ++k) {
    float t = Mathf::PI * static_cast<float>(k) / static_cast<float>(seg);
    Vector2 dir = normal * std::cos(t) + back * std::sin(t);
    out.Add(centre + dir * core, c);
    out.Add(centre + dir * outer, c.WithAlpha(0));
  }
  for (int k = 0; k < seg; ++k) {
    int a = first + 2 * k, b = a + 2;
    out.Triangle(mid, a, b);
    out.Quad(a, a + 1, b + 1, b);
  }
}

void ShapeBuilder::Polyline(std::span<const Vector2> points, float width, Color colour, LineCap cap,
                            bool closed, Mesh& out) {
  if (!Finite(points) || !Finite({width})) return;
  outline.clear();
  for (Vector2 p : points) {
    Vector2 q = p * scale;
    // Zero-length segments have no direction to take a normal from, so repeated points are dropped
    // first.
    if (outline.empty() || (q - outline.back()).sqrMagnitude() >= 1e-6f) outline.push_back(q);
  }
  while (closed && outline.size() > 1 && (outline.front() - outline.back()).sqrMagnitude() < 1e-6f)
    outline.pop_back();
  size_t n = outline.size();
  float half = width * scale * 0.5f;
  if (n == 0 || !(half > 0)) return;
  Rgba8 c = Rgba8::From(colour);
  // A line thinner than the feather is drawn a feather wide and fainter, keeping its weight.
  if (half * 2 < feather) {
    // At scale 1 and feather 1, a 0.25 wide line with alpha 200 is drawn with alpha 50; core
    // becomes 0 and outer 1.
    c.a = static_cast<uint8_t>(c.a * (half * 2 / feather) + 0.5f);
    half = feather * 0.5f;
  }
  float core = half - feather * 0.5f, outer = half + feather * 0.5f;
  Rgba8 clear = c.WithAlpha(0);
  if (n == 1) {
    if (cap == LineCap::Round) {
      // Two half discs, left and right, make a dot; a lone point with a butt cap draws nothing.
      RoundCap(outline[0], {0, -1}, {-1, 0}, core, outer, c, out);
      RoundCap(outline[0], {0, 1}, {1, 0}, core, outer, c, out);
    }
    return;
  }
  // Two corners closed would run back over the same segment, so they are drawn as an open line
  // with ends.
  if (closed && n < 3) closed = false;

  auto dirAt = [&](size_t from, size_t to) { return (outline[to] - outline[from]).normalized(); };
  int base = static_cast<int>(out.vertices.size());
  float pull = (!closed && cap == LineCap::Butt) ? feather * 0.5f : 0.0f;
  for (size_t i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    Vector2 dPrev = hasPrev ? dirAt((i + n - 1) % n, i) : Vector2{};
    Vector2 dNext = hasNext ? dirAt(i, (i + 1) % n) : Vector2{};
    Vector2 m;
    float ms = 1;
    if (hasPrev && hasNext) {
      Vector2 sum = LeftNormal(dPrev) + LeftNormal(dNext);
      float len = sum.magnitude();
      m = len < 1e-3f ? LeftNormal(dNext) : sum / len;
      // Lengthens the join so both edges keep their width: 1.414 at a square turn, at most 4 on a
      // spike.
      ms = 1.0f / std::max(Vector2::Dot(m, LeftNormal(dNext)), 0.25f);
    } else {
      m = LeftNormal(hasNext ? dNext : dPrev);
    }
    // Butt ends pull the solid part back by half a feather; the end band fades it out.
    Vector2 along = !hasPrev ? dNext * pull : (!hasNext ? dPrev * -pull : Vector2{});
    Vector2 p = outline[i];
    // Four vertices per corner, from one clear edge across the solid core to the other; the strip
    // and the butt ends find corner i at base + 4 * i.
    out.Add(p + m * (outer * ms), clear);
    out.Add(p + m * (core * ms) + along, c);
    out.Add(p - m * (core * ms) + along, c);
    out.Add(p - m * (outer * ms), clear);
  }
  size_t segments = closed ? n : n - 1;
  for (size_t s = 0; s < segments; ++s) {
    // The modulo matters for a closed line, whose last segment returns to corner 0.
    int a = base + static_cast<int>(4 * s), b = base + static_cast<int>(4 * ((s + 1) % n));
    out.Quad(a, b, b + 1, a + 1);
    out.Quad(a + 1, b + 1, b + 2, a + 2);
    out.Quad(a + 2, b + 2, b + 3, a + 3);
  }
  if (closed) return;

  for (int end = 0; end < 2; ++end) {
    size_t i = end == 0 ? 0 : n - 1;
    Vector2 outward = end == 0 ? -dirAt(0, 1) : dirAt(n - 2, n - 1);
    Vector2 m = LeftNormal(end == 0 ? dirAt(0, 1) : dirAt(n - 2, n - 1));
    Vector2 p = outline[i];
    int v = base + static_cast<int>(4 * i);
    if (cap == LineCap::Round) {
      RoundCap(p, m, outward, core, outer, c, out);
      continue;
    }
    // With feather 1, a line from x = 10 to 20 is solid from 10.5 to 19.5 and reaches zero alpha
    // at 9.5 and 20.5, so its visible length stays 10.
    int cPlus = out.Add(p + outward * pull + m * outer, clear);
    int cMinus = out.Add(p + outward * pull - m * outer, clear);
    out.Triangle(v, v + 1, cPlus);
    out.Quad(v + 1, v + 2, cMinus, cPlus);
    out.Triangle(v + 2, v + 3, cMinus);
  }
}

}  // namespace bv
