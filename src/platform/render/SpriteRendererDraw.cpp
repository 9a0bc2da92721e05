// SpriteRenderer's shapes turned into device draws.
#include <cmath>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/render/SpriteRenderer.h"

namespace bv {

namespace {

// One scratch outline for every renderer: drawing is single-threaded and a steady frame
// reuses its capacity.
std::vector<Vector2>& Scratch() {
  static std::vector<Vector2> points;
  // Clearing keeps the capacity but wipes the previous outline, so a reference from an earlier
  // call must not still be in use.
  points.clear();
  return points;
}

// Cosines and sines of the outline angles, worked out once per segment count instead of for
// every sprite every frame (a still menu redraws its backdrop's circles sixty times a second).
// Index 0 is the whole circle's n points; 1 to 4 the quarter arcs from -90, 0, 90 and 180
// degrees with their segments + 1 points.
const std::vector<Vector2>& Unit(int kind, int n) {
  static std::vector<std::vector<Vector2>> tables[5];
  auto& byCount = tables[kind];
  if (static_cast<int>(byCount.size()) <= n) byCount.resize(static_cast<size_t>(n) + 1);
  std::vector<Vector2>& t = byCount[static_cast<size_t>(n)];
  if (!t.empty()) return t;
  if (kind == 0) {
    for (int i = 0; i < n; ++i) {
      float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
      t.push_back({std::cos(a), std::sin(a)});
    }
  } else {
    const float q = 0.5f * Mathf::PI;
    const float from[4] = {-q, 0, q, 2 * q};
    for (int k = 0; k <= n; ++k) {
      float a = from[kind - 1] + 0.5f * Mathf::PI * static_cast<float>(k) / static_cast<float>(n);
      t.push_back({std::cos(a), std::sin(a)});
    }
  }
  return t;
}

// quarter: 0 from -90 degrees, 1 from 0, 2 from 90, 3 from 180.
void Arc(std::vector<Vector2>& out, const Affine2D& m, Vector2 centre, float r, int quarter,
         int segments) {
  for (Vector2 u : Unit(quarter + 1, segments)) out.push_back(m.Apply(centre + u * r));
}

}  // namespace

void SpriteRenderer::Draw(RenderDevice& device, const Affine2D& worldToDevice) {
  Affine2D m = worldToDevice * LocalToWorld();
  float k = m.MeanScale();
  std::vector<Vector2>& pts = Scratch();
  switch (shape) {
    case SpriteShape::Polygon:
      for (Vector2 p : points) pts.push_back(m.Apply(p));
      device.FillPolygon(pts, color);
      break;
    case SpriteShape::Line:
      for (Vector2 p : points) pts.push_back(m.Apply(p));
      device.StrokePolyline(pts, width * k, color, LineCap::Round, closed);
      break;
    case SpriteShape::Circle: {
      if (!(radius > 0)) break;
      int n = ShapeBuilder::CircleSegments(radius * k);
      float r = radius * ShapeBuilder::CircleAreaScale(n);
      for (Vector2 u : Unit(0, n)) pts.push_back(m.Apply({u.x * r, u.y * r}));
      device.FillPolygon(pts, color);
      break;
    }
    case SpriteShape::Box: {
      Vector2 min = BoxMin(size);
      Vector2 ext{size.x * Mathf::Clamp01(fillAmount), size.y};
      if (!(ext.x > 0 && ext.y > 0)) break;
      Vector2 max = min + ext;
      float r = Mathf::Clamp(cornerRadius, 0.0f, std::min(ext.x, ext.y) * 0.5f);
      if (r * k < 0.5f) {
        pts.insert(pts.end(),
                   {m.Apply(min), m.Apply({max.x, min.y}), m.Apply(max), m.Apply({min.x, max.y})});
      } else {
        int seg = std::max(2, ShapeBuilder::CircleSegments(r * k) / 4);
        Arc(pts, m, {max.x - r, min.y + r}, r, 0, seg);
        Arc(pts, m, {max.x - r, max.y - r}, r, 1, seg);
        Arc(pts, m, {min.x + r, max.y - r}, r, 2, seg);
        Arc(pts, m, {min.x + r, min.y + r}, r, 3, seg);
      }
      device.FillPolygon(pts, color);
      break;
    }
    case SpriteShape::Texture: {
      auto tex = ResolveTexture(device);
      Vector2 min, max;
      float fill = Mathf::Clamp01(fillAmount);
      if (!tex || fill <= 0 || !LocalBounds(device, min, max)) break;
      max.x = min.x + (max.x - min.x) * fill;
      Rect source{0, 0, tex->Width() * fill, static_cast<float>(tex->Height())};
      Vector2 corners[4] = {m.Apply({min.x, max.y}), m.Apply(max), m.Apply({max.x, min.y}),
                            m.Apply(min)};
      device.DrawTextureQuad(*tex, corners, &source, color);
      break;
    }
  }
}

}  // namespace bv
