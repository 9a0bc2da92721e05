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

// Appends a counter-clockwise quarter turn that starts at angle from. Both ends are included, so 2
// segments give 3 points.
void Arc(std::vector<Vector2>& out, const Affine2D& m, Vector2 centre, float r, float from,
         int segments) {
  for (int k = 0; k <= segments; ++k) {
    float a = from + 0.5f * Mathf::PI * static_cast<float>(k) / static_cast<float>(segments);
    out.push_back(m.Apply(centre + Vector2{std::cos(a), std::sin(a)} * r));
  }
}

}  // namespace

void SpriteRenderer::Draw(RenderDevice& device, const Affine2D& worldToDevice) {
  Affine2D m = worldToDevice * LocalToWorld();
  // One average factor turns local lengths into device pixels, for stroke width and for choosing
  // how finely curves are split.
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
      // Written as a negation so that a NaN radius is skipped as well as zero or less.
      if (!(radius > 0)) break;
      int n = ShapeBuilder::CircleSegments(radius * k);
      float r = radius * ShapeBuilder::CircleAreaScale(n);
      for (int i = 0; i < n; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back(m.Apply({std::cos(a) * r, std::sin(a) * r}));
      }
      device.FillPolygon(pts, color);
      break;
    }
    case SpriteShape::Box: {
      Vector2 min = BoxMin(size);
      // The pivot uses the full size and only the extent is cut, so the left edge stays put. Size
      // 4, pivot 0.5 and fill 0.25 give a box from -2 to -1.
      Vector2 ext{size.x * Mathf::Clamp01(fillAmount), size.y};
      if (!(ext.x > 0 && ext.y > 0)) break;
      Vector2 max = min + ext;
      // Half the shorter side is the limit, otherwise opposite corner arcs would cross when the
      // bar is nearly empty.
      float r = Mathf::Clamp(cornerRadius, 0.0f, std::min(ext.x, ext.y) * 0.5f);
      if (r * k < 0.5f) {
        pts.insert(pts.end(),
                   {m.Apply(min), m.Apply({max.x, min.y}), m.Apply(max), m.Apply({min.x, max.y})});
      } else {
        int seg = std::max(2, ShapeBuilder::CircleSegments(r * k) / 4);
        const float q = 0.5f * Mathf::PI;
        // The arcs go bottom right, top right, top left, bottom left. Each begins where the last
        // one's straight side ends, so the sides need no points of their own.
        Arc(pts, m, {max.x - r, min.y + r}, r, -q, seg);
        Arc(pts, m, {max.x - r, max.y - r}, r, 0, seg);
        Arc(pts, m, {min.x + r, max.y - r}, r, q, seg);
        Arc(pts, m, {min.x + r, min.y + r}, r, 2 * q, seg);
      }
      device.FillPolygon(pts, color);
      break;
    }
    case SpriteShape::Texture: {
      auto tex = ResolveTexture(device);
      Vector2 min, max;
      float fill = Mathf::Clamp01(fillAmount);
      if (!tex || fill <= 0 || !LocalBounds(device, min, max)) break;
      // The quad and the source rectangle shrink by the same fraction, which crops the picture
      // instead of squeezing it: 200 pixels at fill 0.25 show the first 50.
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
