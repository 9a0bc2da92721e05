/*
 * Turns filled shapes into triangles appended to a caller's mesh. Polygon, Ellipse and RoundedRect
 * reject non-finite input, scale it to device pixels and write corners into the shared outline
 * buffer; FillOutline then tidies, triangulates and feathers them. GradientRect skips the buffer
 * and emits one quad. The buffers are reused from call to call, so each shape must clear outline
 * before adding corners, and one builder can't build two shapes at the same time.
 */
#include "platform/render/ShapeBuilder.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace bv {

namespace {

bool Near(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-6f; }

Vector2 LeftNormal(Vector2 d) { return {-d.y, d.x}; }

// Drops repeated corners (and a closing copy of the first) that would give zero-length edges.
void Compact(std::vector<Vector2>& pts, bool closed) {
  // Compares with the last corner kept, not the last one read, so tiny steps still add up: of x =
  // 0, 0.0006 and 0.0012 only the middle one goes.
  size_t w = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (w > 0 && Near(pts[i], pts[w - 1])) continue;
    pts[w++] = pts[i];
  }
  pts.resize(w);
  while (closed && pts.size() > 1 && Near(pts.front(), pts.back())) pts.pop_back();
}

// How far a mitred corner reaches along its bisector; capped so a sharp spike stays short.
float MiterScale(Vector2 miter, Vector2 normal, float minDot) {
  // The dot product is the cosine of half the turn: a square corner gives 0.707 and a reach of
  // 1.414, and a minDot of 0.5 caps the reach at 2.
  return 1.0f / std::max(Vector2::Dot(miter, normal), minDot);
}

}  // namespace

bool ShapeBuilder::Finite(std::initializer_list<float> values) {
  for (float v : values) {
    if (std::isfinite(v)) continue;
    if (!warnedNonFinite)
      BV_LOG(Warning, "render", "shape with a NaN or infinite coordinate skipped (once)");
    warnedNonFinite = true;
    return false;
  }
  return true;
}

bool ShapeBuilder::Finite(std::span<const Vector2> points) {
  for (Vector2 p : points)
    if (!Finite({p.x, p.y})) return false;
  return true;
}

// Solves for the half angle at which a chord strays 0.25 pixels from the arc: radius 100 gives
// acos(0.9975), about 0.0707, so 45 corners. The early return keeps a zero or tiny radius away
// from the division and out of acos's invalid range.
int ShapeBuilder::CircleSegments(float radius) {
  const float tolerance = 0.25f;
  if (radius <= tolerance * 2) return 8;
  float step = std::acos(1.0f - tolerance / radius);
  int n = static_cast<int>(std::ceil(Mathf::PI / step));
  return Mathf::Clamp(n, 8, 256);
}

// Equates the n-gon's area with the circle's; for n = 8 the corners move out by about 5.4%.
float ShapeBuilder::CircleAreaScale(int n) {
  float step = 2 * Mathf::PI / static_cast<float>(n);
  return std::sqrt(step / std::sin(step));
}

bool ShapeBuilder::Polygon(std::span<const Vector2> points, Color colour, Mesh& out) {
  if (!Finite(points)) return false;
  outline.clear();
  for (Vector2 p : points) outline.push_back(p * scale);
  return FillOutline(Rgba8::From(colour), out);
}

// Expects outline in device pixels and may shorten it. Every false return comes before the first
// vertex is added, so a rejected shape leaves the mesh untouched.
bool ShapeBuilder::FillOutline(Rgba8 c, Mesh& out) {
  Compact(outline, true);
  size_t n = outline.size();
  if (n < 3) return false;
  float area = Triangulator::SignedArea(outline);
  if (std::fabs(area) < 1e-4f) return false;
  bool convex = Triangulator::IsConvex(outline);
  if (!convex && !triangulator.Triangulate(outline, triangles)) return false;

  // Outward direction at each corner: the mitre of the two edge normals, sign from the winding.
  float s = area > 0 ? 1.0f : -1.0f;
  offsets.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Vector2 prev = outline[(i + n - 1) % n], cur = outline[i], next = outline[(i + 1) % n];
    Vector2 n0 = LeftNormal((cur - prev).normalized()) * -s;
    Vector2 n1 = LeftNormal((next - cur).normalized()) * -s;
    Vector2 m = n0 + n1;
    float len = m.magnitude();
    // Where the outline doubles back the two normals cancel, so one edge's normal replaces a
    // division by almost zero.
    m = len < 1e-3f ? n1 : m / len;
    offsets[i] = m * MiterScale(m, n1, 0.5f);
  }

  // Half the feather inside, half outside: the covered area matches the outline.
  int base = static_cast<int>(out.vertices.size());
  int count = static_cast<int>(n);
  float half = feather * 0.5f;
  // Inner corners come first and the n outer ones after them, both in outline order; the fan, the
  // triangulator's indices and the ring all rely on this.
  for (size_t i = 0; i < n; ++i) out.Add(outline[i] - offsets[i] * half, c);
  for (size_t i = 0; i < n; ++i) out.Add(outline[i] + offsets[i] * half, c.WithAlpha(0));
  if (convex) {
    for (int i = 1; i + 1 < count; ++i) out.Triangle(base, base + i, base + i + 1);
  } else {
    for (int idx : triangles) out.indices.push_back(base + idx);
  }
  for (int i = 0; i < count; ++i) {
    int j = (i + 1) % count;
    out.Quad(base + i, base + j, base + count + j, base + count + i);
  }
  return true;
}

void ShapeBuilder::AddArc(Vector2 centre, float radius, float from, float to, int segments) {
  for (int k = 0; k <= segments; ++k) {
    float a = from + (to - from) * static_cast<float>(k) / static_cast<float>(segments);
    outline.push_back(centre + Vector2{std::cos(a), std::sin(a)} * radius);
  }
}

void ShapeBuilder::Ellipse(Vector2 centre, Vector2 radii, float rotation, Color colour, Mesh& out) {
  if (!Finite({centre.x, centre.y, radii.x, radii.y, rotation})) return;
  Vector2 c = centre * scale;
  float rx = std::fabs(radii.x) * scale, ry = std::fabs(radii.y) * scale;
  if (rx <= 0 || ry <= 0) return;
  int segments = CircleSegments(std::max(rx, ry));
  float grow = CircleAreaScale(segments);
  rx *= grow;
  ry *= grow;
  float rad = rotation * Mathf::Deg2Rad, cr = std::cos(rad), sr = std::sin(rad);
  outline.clear();
  for (int k = 0; k < segments; ++k) {
    float t = 2 * Mathf::PI * static_cast<float>(k) / static_cast<float>(segments);
    float x = std::cos(t) * rx, y = std::sin(t) * ry;
    outline.push_back(c + Vector2{x * cr - y * sr, x * sr + y * cr});
  }
  FillOutline(Rgba8::From(colour), out);
}

void ShapeBuilder::RoundedRect(Rect rect, float radius, Color colour, Mesh& out) {
  if (!Finite({rect.x, rect.y, rect.width, rect.height, radius})) return;
  float x = rect.x * scale, y = rect.y * scale, w = rect.width * scale, h = rect.height * scale;
  if (w <= 0 || h <= 0) return;
  // A 100 x 40 box with radius 30 gets 20, which makes the short sides full half circles.
  float r = Mathf::Clamp(radius * scale, 0.0f, std::min(w, h) * 0.5f);
  outline.clear();
  if (r < 0.5f) {
    outline.insert(outline.end(), {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
  } else {
    int seg = std::max(2, CircleSegments(r) / 4);
    const float q = Mathf::PI * 0.5f;
    // With y down, angles grow clockwise, so each arc ends where the straight edge to the next
    // begins. At the largest radius neighbouring arcs can share an end point, which Compact
    // removes.
    AddArc({x + r, y + r}, r, 2 * q, 3 * q, seg);
    AddArc({x + w - r, y + r}, r, 3 * q, 4 * q, seg);
    AddArc({x + w - r, y + h - r}, r, 0, q, seg);
    AddArc({x + r, y + h - r}, r, q, 2 * q, seg);
  }
  FillOutline(Rgba8::From(colour), out);
}

void ShapeBuilder::GradientRect(Rect rect, Color top, Color bottom, Mesh& out) {
  if (!Finite({rect.x, rect.y, rect.width, rect.height})) return;
  float x = rect.x * scale, y = rect.y * scale, w = rect.width * scale, h = rect.height * scale;
  if (w <= 0 || h <= 0) return;
  Rgba8 t = Rgba8::From(top), b = Rgba8::From(bottom);
  int i0 = out.Add({x, y}, t);
  out.Add({x + w, y}, t);
  out.Add({x + w, y + h}, b);
  out.Add({x, y + h}, b);
  out.Quad(i0, i0 + 1, i0 + 2, i0 + 3);
}

}  // namespace bv
