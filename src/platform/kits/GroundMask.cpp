#include "platform/kits/GroundMask.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "platform/kits/CrumbSweeper.h"

namespace bv {
namespace {

constexpr float kShrink = 0.3f;
constexpr float kWobble = 0.06f;
constexpr float kWobbleBumps = 6.0f;  // noise bumps across the shape's unit square

std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

float Lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = Hash(static_cast<std::uint32_t>(x) * 0x9e3779b1U ^ Hash(static_cast<std::uint32_t>(y) ^ seed));
  return (h & 0xffffff) / 16777216.0f;
}

// Smooth value noise in [0, 1); the same stamp at the same place breaks the same way.
float ValueNoise(float x, float y, std::uint32_t seed) {
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float tx = x - ix, ty = y - iy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, tx), Mathf::LerpUnclamped(c, d, tx), ty);
}

std::uint32_t SeedOf(Vector2 centre, float angle) {
  std::uint32_t bits[3];
  std::memcpy(&bits[0], &centre.x, 4);
  std::memcpy(&bits[1], &centre.y, 4);
  std::memcpy(&bits[2], &angle, 4);
  return Hash(bits[0] ^ Hash(bits[1] ^ Hash(bits[2])));
}

}  // namespace

GroundMask::GroundMask(int width_, int height_, float cellSize_, Vector2 origin_)
    : width(std::max(width_, 0)), height(std::max(height_, 0)), cellSize(cellSize_), origin(origin_) {
  assert(cellSize > 0.0f);
  cells.assign(static_cast<std::size_t>(width) * height, EmptyCell);
}

GroundMask GroundMask::Covering(Rect bounds, float cellSize) {
  int w = static_cast<int>(std::ceil(bounds.width / cellSize - 1e-3f));
  int h = static_cast<int>(std::ceil(bounds.height / cellSize - 1e-3f));
  return GroundMask(w, h, cellSize, {bounds.x, bounds.y});
}

void GroundMask::SetCell(int x, int y, std::uint8_t value) {
  if (!InBounds(x, y)) return;
  cells[Index(x, y)] = value;
  dirty.Include(x, y);
}

void GroundMask::FillRect(CellRect area, std::uint8_t material) {
  area = area.Intersected(AllCells());
  for (int y = area.y0; y < area.y1; ++y)
    std::fill_n(cells.begin() + Index(area.x0, y), area.Width(), material);
  dirty = dirty.United(area);
}

void GroundMask::FillPolygon(const std::vector<Vector2>& outline, std::uint8_t material) {
  if (outline.size() < 3) return;
  std::vector<float> crossings;
  for (int y = 0; y < height; ++y) {
    float cy = origin.y + (y + 0.5f) * cellSize;
    crossings.clear();
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
      Vector2 a = outline[j], b = outline[i];
      // Half-open in y so a vertex on the scan line counts once.
      if ((a.y <= cy) != (b.y <= cy)) crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // Cells whose centre lies in [left, right).
      int x0 = static_cast<int>(std::ceil((crossings[k] - origin.x) / cellSize - 0.5f));
      int x1 = static_cast<int>(std::ceil((crossings[k + 1] - origin.x) / cellSize - 0.5f));
      FillRect({x0, y, x1, y + 1}, material);
    }
  }
}

void GroundMask::FillFromAlpha(const KitImage& image, std::uint8_t alphaThreshold,
                               std::uint8_t material) {
  if (image.Empty()) return;
  for (int y = 0; y < height; ++y) {
    int py = std::min(image.Height() - 1,
                      static_cast<int>((1.0f - (y + 0.5f) / height) * image.Height()));
    for (int x = 0; x < width; ++x) {
      int px = std::min(image.Width() - 1, static_cast<int>((x + 0.5f) / width * image.Width()));
      if (image.Alpha(px, py) >= alphaThreshold) cells[Index(x, y)] = material;
    }
  }
  dirty = dirty.United(AllCells());
}

StampCut GroundMask::Stamp(Vector2 centre, const StampShape& shape, Vector2 size,
                           float angleDegrees, float hardness) {
  StampCut result;
  if (!(size.x > 0.0f && size.y > 0.0f) || cells.empty()) return result;
  float h = std::isnan(hardness) ? 1.0f : Mathf::Clamp01(hardness);

  // The unit square, turned and grown by the widest wobble, bounds what can be cut.
  Vector2 half = size * (0.5f + kWobble);
  Vector2 ex = Vector2::Rotate({half.x, 0}, angleDegrees);
  Vector2 ey = Vector2::Rotate({0, half.y}, angleDegrees);
  Vector2 reach{std::fabs(ex.x) + std::fabs(ey.x), std::fabs(ex.y) + std::fabs(ey.y)};
  CellRect box = CellsTouching({centre.x - reach.x, centre.y - reach.y, reach.x * 2, reach.y * 2});
  if (box.Empty()) return result;

  std::vector<std::uint8_t> reasons(static_cast<std::size_t>(box.Width()) * box.Height(),
                                    StampCut::Kept);
  CellRect tight;
  std::uint32_t seed = SeedOf(centre, angleDegrees);
  float cosA = std::cos(-angleDegrees * Mathf::Deg2Rad), sinA = std::sin(-angleDegrees * Mathf::Deg2Rad);
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      std::uint8_t material = cells[Index(x, y)];
      if (material == EmptyCell || material == Bedrock) continue;
      float e = std::max(h, (material - Softest) / float(Hardest - Softest));
      float scale = 1.0f - kShrink * e;
      Vector2 p = CellCentre(x, y) - centre;
      float u = (p.x * cosA - p.y * sinA) / (size.x * scale) + 0.5f;
      float v = (p.x * sinA + p.y * cosA) / (size.y * scale) + 0.5f;
      if (e > 0.0f) {
        float nu = ValueNoise(u * kWobbleBumps, v * kWobbleBumps, seed);
        float nv = ValueNoise(u * kWobbleBumps + 31.7f, v * kWobbleBumps + 11.3f, seed);
        u += e * kWobble * (nu * 2 - 1);
        v += e * kWobble * (nv * 2 - 1);
      }
      if (shape.Coverage(u, v) < 0.5f) continue;
      cells[Index(x, y)] = EmptyCell;
      reasons[static_cast<std::size_t>(y - box.y0) * box.Width() + (x - box.x0)] = StampCut::Shape;
      tight.Include(x, y);
    }
  }
  if (tight.Empty()) return result;

  result.rect = box;
  result.reasons = std::move(reasons);
  std::vector<CellPoint> crumbs = CrumbSweeper::Sweep(*this, result, minIslandCells);

  // Re-cut the reasons to the cells that actually went, crumbs included.
  CellRect changed = tight;
  for (const CellPoint& c : crumbs) changed.Include(c.x, c.y);
  std::vector<std::uint8_t> trimmed(static_cast<std::size_t>(changed.Width()) * changed.Height(),
                                    StampCut::Kept);
  for (int y = tight.y0; y < tight.y1; ++y)
    for (int x = tight.x0; x < tight.x1; ++x)
      trimmed[static_cast<std::size_t>(y - changed.y0) * changed.Width() + (x - changed.x0)] =
          result.At(x, y);
  for (const CellPoint& c : crumbs)
    trimmed[static_cast<std::size_t>(c.y - changed.y0) * changed.Width() + (c.x - changed.x0)] =
        StampCut::Crumb;
  result.rect = changed;
  result.reasons = std::move(trimmed);
  dirty = dirty.United(changed);
  return result;
}

bool GroundMask::IsSolid(Vector2 localPoint) const {
  int x, y;
  CellOf(localPoint, x, y);
  return SolidCell(x, y);
}

Vector2 GroundMask::CellCentre(int x, int y) const {
  return {origin.x + (x + 0.5f) * cellSize, origin.y + (y + 0.5f) * cellSize};
}

void GroundMask::CellOf(Vector2 localPoint, int& x, int& y) const {
  // Clamped before the cast: a point far off (or NaN) lands just outside the mask.
  float fx = std::floor((localPoint.x - origin.x) / cellSize);
  float fy = std::floor((localPoint.y - origin.y) / cellSize);
  x = fx >= 0.0f ? static_cast<int>(std::min(fx, float(width))) : -1;
  y = fy >= 0.0f ? static_cast<int>(std::min(fy, float(height))) : -1;
}

CellRect GroundMask::CellsTouching(Rect area) const {
  int x0, y0, x1, y1;
  CellOf({area.x, area.y}, x0, y0);
  CellOf({area.x + area.width, area.y + area.height}, x1, y1);
  return CellRect{x0, y0, x1 + 1, y1 + 1}.Intersected(AllCells());
}

CellRect GroundMask::TakeDirty() {
  CellRect taken = dirty;
  dirty = {};
  return taken;
}

}  // namespace bv
