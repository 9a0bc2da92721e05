#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

namespace bv {

namespace {

struct Edge {
  // E(x, y) = a * x + b * y + c, positive inside.
  double a, b, c;
  bool topLeft;
};

// For a triangle wound with a positive cross product in y-down pixels.
Edge MakeEdge(const RenderVertex& p, const RenderVertex& q) {
  Edge e;
  e.a = static_cast<double>(p.y) - q.y;
  e.b = static_cast<double>(q.x) - p.x;
  e.c = static_cast<double>(p.x) * q.y - static_cast<double>(p.y) * q.x;
  // A left edge has the inside to its right (a > 0); a top edge is level with the inside
  // below (a == 0, b > 0). A shared edge is left or top for exactly one of its triangles.
  e.topLeft = e.a > 0 || (e.a == 0 && e.b > 0);
  return e;
}

inline bool Inside(const Edge& e, double value) { return value > 0 || (value == 0 && e.topLeft); }

inline int Mix(int s, int d, int sa, int ia) {
  int t = s * sa + d * ia + 128;
  return (t + (t >> 8)) >> 8;
}

inline uint32_t Blend(uint32_t dst, int r, int g, int b, int a) {
  if (a >= 255) return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
  int inv = 255 - a;
  int dr = (dst >> 16) & 255, dg = (dst >> 8) & 255, db = dst & 255, da = dst >> 24;
  uint32_t outA = static_cast<uint32_t>(a + Mix(0, da, 0, inv));
  return (outA << 24) | (uint32_t(Mix(r, dr, a, inv)) << 16) | (uint32_t(Mix(g, dg, a, inv)) << 8) |
         uint32_t(Mix(b, db, a, inv));
}

inline int Channel(float v) { return std::clamp(static_cast<int>(v), 0, 255); }

// A value across the triangle: v = kx * x + ky * y + k0.
struct Plane {
  double kx = 0, ky = 0, k0 = 0;
  double At(double x, double y) const { return kx * x + ky * y + k0; }
};

}  // namespace

void SoftwareRasterizer::Draw(const Mesh& mesh, const PixelTarget& target, PixelClip clip,
                              const TexelSource* texture) {
  clip.x0 = std::max(clip.x0, 0);
  clip.y0 = std::max(clip.y0, 0);
  clip.x1 = std::min(clip.x1, target.width);
  clip.y1 = std::min(clip.y1, target.height);
  if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1 || !target.pixels) return;
  if (texture && (!texture->pixels || texture->width <= 0 || texture->height <= 0)) return;
  const auto& v = mesh.vertices;
  const int n = static_cast<int>(v.size());
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    int ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
    if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
    Triangle(v[ia], v[ib], v[ic], target, clip, texture);
  }
}

void SoftwareRasterizer::Triangle(const RenderVertex& a, const RenderVertex& b0,
                                  const RenderVertex& c0, const PixelTarget& target,
                                  const PixelClip& clip, const TexelSource* tex) {
  if (a.colour.a == 0 && b0.colour.a == 0 && c0.colour.a == 0) return;
  // Twice the signed area; wind so that the inside is positive for every edge.
  double area = (static_cast<double>(b0.x) - a.x) * (static_cast<double>(c0.y) - a.y) -
                (static_cast<double>(b0.y) - a.y) * (static_cast<double>(c0.x) - a.x);
  if (!(std::fabs(area) > 1e-12)) return;
  const RenderVertex& b = area > 0 ? b0 : c0;
  const RenderVertex& c = area > 0 ? c0 : b0;
  area = std::fabs(area);
  // Edge opposite each vertex: its value over the area is that vertex's weight.
  Edge ea = MakeEdge(b, c), eb = MakeEdge(c, a), ec = MakeEdge(a, b);

  float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  int x0 = std::max(clip.x0, static_cast<int>(std::floor(minX - 0.5f)));
  int x1 = std::min(clip.x1, static_cast<int>(std::ceil(maxX + 0.5f)));
  int y0 = std::max(clip.y0, static_cast<int>(std::floor(minY - 0.5f)));
  int y1 = std::min(clip.y1, static_cast<int>(std::ceil(maxY + 0.5f)));
  if (x0 >= x1 || y0 >= y1) return;

  // Channels r, g, b, a, then texel x and y.
  const float va[6] = {float(a.colour.r), float(a.colour.g),          float(a.colour.b),
                       float(a.colour.a), tex ? a.u * tex->width : 0, tex ? a.v * tex->height : 0};
  const float vb[6] = {float(b.colour.r), float(b.colour.g),          float(b.colour.b),
                       float(b.colour.a), tex ? b.u * tex->width : 0, tex ? b.v * tex->height : 0};
  const float vc[6] = {float(c.colour.r), float(c.colour.g),          float(c.colour.b),
                       float(c.colour.a), tex ? c.u * tex->width : 0, tex ? c.v * tex->height : 0};
  bool flat = true;
  for (int k = 0; k < 4; ++k) flat = flat && va[k] == vb[k] && va[k] == vc[k];
  Plane planes[6];
  for (int k = 0; k < 6; ++k) {
    planes[k].kx = (ea.a * va[k] + eb.a * vb[k] + ec.a * vc[k]) / area;
    planes[k].ky = (ea.b * va[k] + eb.b * vb[k] + ec.b * vc[k]) / area;
    planes[k].k0 = (ea.c * va[k] + eb.c * vb[k] + ec.c * vc[k]) / area;
  }
  // A vertical gradient (a sky) is constant along each row.
  bool rowConstant = !tex;
  for (int k = 0; k < 4; ++k) rowConstant = rowConstant && std::fabs(planes[k].kx) < 1e-9;

  // Where each edge crosses a row, as x of a pixel centre: start value and step per row.
  const Edge* edges[3] = {&ea, &eb, &ec};
  double cross[3], crossStep[3];
  for (int k = 0; k < 3; ++k) {
    const Edge& e = *edges[k];
    double inv = e.a != 0 ? 1.0 / e.a : 0.0;
    cross[k] = -(e.b * (y0 + 0.5) + e.c) * inv - 0.5;
    crossStep[k] = -e.b * inv;
  }
  for (int y = y0; y < y1; ++y) {
    double py = y + 0.5;
    // The row's span from the three half-planes, widened by a pixel; only its ends are then
    // tested exactly, since a triangle's row is one run.
    double lo = x0, hi = x1 - 1;
    bool empty = false;
    for (int k = 0; k < 3; ++k) {
      const Edge& e = *edges[k];
      if (e.a > 0)
        lo = std::max(lo, cross[k] - 1);
      else if (e.a < 0)
        hi = std::min(hi, cross[k] + 1);
      else if (e.b * py + e.c < 0)
        empty = true;
      cross[k] += crossStep[k];
    }
    if (empty || lo > hi + 1) continue;
    auto in = [&](int x) {
      double px = x + 0.5;
      return Inside(ea, ea.a * px + ea.b * py + ea.c) && Inside(eb, eb.a * px + eb.b * py + eb.c) &&
             Inside(ec, ec.a * px + ec.b * py + ec.c);
    };
    int first = std::max(static_cast<int>(std::floor(lo)), x0);
    int last = std::min(static_cast<int>(std::ceil(hi)), x1 - 1);
    while (first <= last && !in(first)) ++first;
    while (last >= first && !in(last)) --last;
    if (first > last) continue;

    uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
    if (!tex && (flat || rowConstant)) {
      int ch[4];
      for (int k = 0; k < 4; ++k)
        ch[k] =
            flat ? static_cast<int>(va[k]) : Channel(float(planes[k].At(first + 0.5, py) + 0.5));
      if (ch[3] == 255) {
        std::fill(row + first, row + last + 1, Blend(0, ch[0], ch[1], ch[2], 255));
      } else if (ch[3] > 0) {
        for (int x = first; x <= last; ++x) row[x] = Blend(row[x], ch[0], ch[1], ch[2], ch[3]);
      }
      continue;
    }
    if (tex && flat) {
      // A tinted texture: the colour is the same everywhere (exactly the vertices' own, as
      // the interpolated form rounds to it), so only the texel position steps. The result
      // matches the general path below pixel for pixel.
      const int tr = static_cast<int>(va[0]), tg = static_cast<int>(va[1]);
      const int tb = static_cast<int>(va[2]), ta = static_cast<int>(va[3]);
      const bool white = tr == 255 && tg == 255 && tb == 255 && ta == 255;
      float u = static_cast<float>(planes[4].At(first + 0.5, py));
      float v = static_cast<float>(planes[5].At(first + 0.5, py));
      const float du = static_cast<float>(planes[4].kx), dv = static_cast<float>(planes[5].kx);
      const int maxX = tex->width - 1, maxY = tex->height - 1;
      for (int x = first; x <= last; ++x, u += du, v += dv) {
        // For clamped indices a truncating cast equals floor: anything below zero clamps.
        int tx = std::clamp(static_cast<int>(u), 0, maxX);
        int ty = std::clamp(static_cast<int>(v), 0, maxY);
        uint32_t t = tex->pixels[static_cast<size_t>(ty) * tex->width + tx];
        int al = static_cast<int>(t >> 24);
        if (!white) al = Mix(al, 0, ta, 0);
        if (al <= 0) continue;
        int r = static_cast<int>((t >> 16) & 255), g = static_cast<int>((t >> 8) & 255);
        int bl = static_cast<int>(t & 255);
        if (!white) r = Mix(r, 0, tr, 0), g = Mix(g, 0, tg, 0), bl = Mix(bl, 0, tb, 0);
        row[x] = Blend(row[x], r, g, bl, al);
      }
      continue;
    }
    // Everything steps linearly along the row.
    float val[6], step[6];
    for (int k = 0; k < 6; ++k) {
      val[k] = static_cast<float>(planes[k].At(first + 0.5, py));
      step[k] = static_cast<float>(planes[k].kx);
    }
    for (int k = 0; k < 4; ++k) val[k] += 0.5f;
    for (int x = first; x <= last; ++x) {
      int r = Channel(val[0]), g = Channel(val[1]), bl = Channel(val[2]), al = Channel(val[3]);
      if (tex) {
        int tx = std::clamp(static_cast<int>(std::floor(val[4])), 0, tex->width - 1);
        int ty = std::clamp(static_cast<int>(std::floor(val[5])), 0, tex->height - 1);
        uint32_t t = tex->pixels[static_cast<size_t>(ty) * tex->width + tx];
        r = Mix(static_cast<int>((t >> 16) & 255), 0, r, 0);
        g = Mix(static_cast<int>((t >> 8) & 255), 0, g, 0);
        bl = Mix(static_cast<int>(t & 255), 0, bl, 0);
        al = Mix(static_cast<int>(t >> 24), 0, al, 0);
      }
      if (al > 0) row[x] = Blend(row[x], r, g, bl, al);
      for (int k = 0; k < 6; ++k) val[k] += step[k];
    }
  }
}

}  // namespace bv
