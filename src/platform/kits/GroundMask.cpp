/*
 * Turns shapes, pictures and stamps into bytes of a cell grid, testing cells by their centre
 * points. Whatever writes cells also widens one dirty rectangle, which collects until TakeDirty
 * hands it over and resets it. Stamp is the long path: it bounds the turned shape, maps the cells
 * of that box back into the shape's unit square, empties those covered, passes the result to
 * CrumbSweeper, and then trims the report to the cells that went. The noise that roughens its rim
 * is seeded from the stamp's own position and angle, so no random state is kept between calls.
 */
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

// Negative coordinates wrap to large unsigned values, which hash just as well. Keeping 24 bits
// lets a float hold the number exactly, so the result stays below 1.
float Lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = Hash(static_cast<std::uint32_t>(x) * 0x9e3779b1U ^
                         Hash(static_cast<std::uint32_t>(y) ^ seed));
  return (h & 0xffffff) / 16777216.0f;
}

// Smooth value noise in [0, 1) over the stamp's unit square, its lattice hashed once per
// stamp rather than per cell. The same stamp at the same place breaks the same way.
class WobbleNoise {
 public:
  static constexpr int kSpan = static_cast<int>(kWobbleBumps) + 4;  // lattice -2 .. bumps + 1

  explicit WobbleNoise(std::uint32_t seed) {
    for (int y = 0; y < kSpan; ++y)
      for (int x = 0; x < kSpan; ++x) lattice[y * kSpan + x] = Lattice(x - 2, y - 2, seed);
  }
  // u and v a little outside [0, 1] at most; farther points read the border.
  float At(float u, float v) const {
    // The upper limit of 8.999 keeps the cell index at 8 or less, so the reads at index + 1 stay
    // within the 10 lattice points. For example u = 1.06 gives 8.36, and u = -0.06 gives 1.64.
    float x = Mathf::Clamp(u * kWobbleBumps + 2, 0.0f, kSpan - 1.001f);
    float y = Mathf::Clamp(v * kWobbleBumps + 2, 0.0f, kSpan - 1.001f);
    int ix = static_cast<int>(x), iy = static_cast<int>(y);
    float tx = x - ix, ty = y - iy;
    // Easing flattens the slope at lattice points, so no creases show where noise cells meet.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float* row = &lattice[iy * kSpan + ix];
    float bottom = Mathf::LerpUnclamped(row[0], row[1], tx);
    float top = Mathf::LerpUnclamped(row[kSpan], row[kSpan + 1], tx);
    return Mathf::LerpUnclamped(bottom, top, ty);
  }

 private:
  float lattice[kSpan * kSpan];
};

// Hashes the raw float bits, nested so that swapping x and y changes the seed. Equal directions
// written differently, such as 0 and 360 degrees, give different rims.
std::uint32_t SeedOf(Vector2 centre, float angle) {
  std::uint32_t bits[3];
  std::memcpy(&bits[0], &centre.x, 4);
  std::memcpy(&bits[1], &centre.y, 4);
  std::memcpy(&bits[2], &angle, 4);
  return Hash(bits[0] ^ Hash(bits[1] ^ Hash(bits[2])));
}

}  // namespace

GroundMask::GroundMask(int width_, int height_, float cellSize_, Vector2 origin_)
    : width(std::max(width_, 0)),
      height(std::max(height_, 0)),
      cellSize(cellSize_),
      origin(origin_) {
  assert(cellSize > 0.0f);
  cells.assign(static_cast<std::size_t>(width) * height, EmptyCell);
}

GroundMask GroundMask::Covering(Rect bounds, float cellSize) {
  // The slack of a thousandth of a cell absorbs division error: a quotient of 200.0001 stays 200
  // cells instead of gaining a column.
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

// Scans each row along its cell centres, gathers where the outline crosses that line, and fills
// between sorted pairs of crossings. The outline closes itself from last point to first.
void GroundMask::FillPolygon(const std::vector<Vector2>& outline, std::uint8_t material) {
  if (outline.size() < 3) return;
  std::vector<float> crossings;
  for (int y = 0; y < height; ++y) {
    float cy = origin.y + (y + 0.5f) * cellSize;
    crossings.clear();
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
      // A horizontal edge has both ends on the same side of the test below, so it is skipped and
      // the division by b.y - a.y never meets zero.
      Vector2 a = outline[j], b = outline[i];
      // Half-open in y so a vertex on the scan line counts once.
      if ((a.y <= cy) != (b.y <= cy))
        crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // Cells whose centre lies in [left, right).
      int x0 = static_cast<int>(std::ceil((crossings[k] - origin.x) / cellSize - 0.5f));
      // With origin 0 and cell size 1, crossings at 0.5 and 2.5 give x0 = 0 and x1 = 2: centres
      // 0.5 and 1.5 are filled, 2.5 is not. Shapes sharing an edge therefore don't both claim a
      // cell.
      int x1 = static_cast<int>(std::ceil((crossings[k + 1] - origin.x) / cellSize - 0.5f));
      FillRect({x0, y, x1, y + 1}, material);
    }
  }
}

void GroundMask::FillFromAlpha(const KitImage& image, std::uint8_t alphaThreshold,
                               std::uint8_t material) {
  if (image.Empty()) return;
  for (int y = 0; y < height; ++y) {
    // Image rows run downwards and mask rows upwards, hence the 1 - . With 4 mask rows over 8
    // image rows, y = 0 reads row 7 and y = 3 reads row 1.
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
  // Written as a negated test so that a NaN size is refused too.
  if (!(size.x > 0.0f && size.y > 0.0f) || cells.empty()) return result;
  float h = std::isnan(hardness) ? 1.0f : Mathf::Clamp01(hardness);

  // The unit square, turned and grown by the widest wobble, bounds what can be cut.
  Vector2 half = size * (0.5f + kWobble);
  // Summing the absolute parts of both turned half axes gives the half extents of the upright box
  // around the turned shape.
  Vector2 ex = Vector2::Rotate({half.x, 0}, angleDegrees);
  Vector2 ey = Vector2::Rotate({0, half.y}, angleDegrees);
  Vector2 reach{std::fabs(ex.x) + std::fabs(ey.x), std::fabs(ex.y) + std::fabs(ey.y)};
  CellRect box = CellsTouching({centre.x - reach.x, centre.y - reach.y, reach.x * 2, reach.y * 2});
  if (box.Empty()) return result;

  std::vector<std::uint8_t> reasons(static_cast<std::size_t>(box.Width()) * box.Height(),
                                    StampCut::Kept);
  std::uint32_t seed = SeedOf(centre, angleDegrees);
  const WobbleNoise wobbleU(seed), wobbleV(Hash(seed + 1));
  // The angle is negated, so axisU and axisV below become the shape's own turned axes, and a dot
  // product with them undoes the turn.
  float cosA = std::cos(-angleDegrees * Mathf::Deg2Rad),
        sinA = std::sin(-angleDegrees * Mathf::Deg2Rad);
  // Per material: its e, and the shape's turned axes scaled into the unit square.
  int lastMaterial = -1;
  bool circle = shape.IsCircle();
  float e = 0, wobble = 0;
  Vector2 axisU, axisV;
  // Starts inside out; if no cell is cut, maxX stays below minX and the stamp returns an empty
  // result.
  int minX = box.x1, minY = box.y1, maxX = box.x0 - 1, maxY = box.y0 - 1;
  for (int y = box.y0; y < box.y1; ++y) {
    std::uint8_t* row = &cells[Index(0, y)];
    std::uint8_t* rowReasons = &reasons[static_cast<std::size_t>(y - box.y0) * box.Width()];
    for (int x = box.x0; x < box.x1; ++x) {
      std::uint8_t material = row[x];
      if (material == EmptyCell || material == Bedrock) continue;
      // Neighbouring cells mostly share a material, so these values are worked out again only when
      // it changes. Material 1 with hardness 0.5 gives e = 0.5, scale 0.85 and wobble 0.03.
      if (material != lastMaterial) {
        lastMaterial = material;
        e = std::max(h, (material - Softest) / float(Hardest - Softest));
        float scale = 1.0f - kShrink * e;
        axisU = Vector2{cosA, -sinA} / (size.x * scale);
        axisV = Vector2{sinA, cosA} / (size.y * scale);
        wobble = e * kWobble;
      }
      Vector2 p = CellCentre(x, y) - centre;
      float u = Vector2::Dot(p, axisU) + 0.5f;
      float v = Vector2::Dot(p, axisV) + 0.5f;
      // Past the widest wobble nothing of the shape can reach the cell.
      if (u < -kWobble || u > 1 + kWobble || v < -kWobble || v > 1 + kWobble) continue;
      // A circle is decided without the noise away from its rim.
      float r2 = (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f);
      // The noise moves u and v by up to wobble each, so a point shifts by at most wobble times
      // the square root of 2. At e = 1 that is about 0.085: radii under 0.415 are surely in, those
      // over 0.585 surely out.
      float reachOut = 0.5f + wobble * 1.4143f, reachIn = std::max(0.0f, 0.5f - wobble * 1.4143f);
      bool sureInside = circle && r2 < reachIn * reachIn;
      if (circle && r2 > reachOut * reachOut) continue;
      if (!sureInside) {
        if (wobble > 0.0f) {
          // Both offsets are read before u or v moves, so they belong to the same point.
          float du = wobbleU.At(u, v) * 2 - 1, dv = wobbleV.At(u, v) * 2 - 1;
          u += wobble * du;
          v += wobble * dv;
        }
        if (shape.Coverage(u, v) < 0.5f) continue;
      }
      row[x] = EmptyCell;
      rowReasons[x - box.x0] = StampCut::Shape;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  CellRect tight = maxX < minX ? CellRect{} : CellRect{minX, minY, maxX + 1, maxY + 1};
  if (tight.Empty()) return result;

  // The sweeper receives the cut as it stands, with reasons laid out row by row over box, so both
  // must be set before the call.
  result.rect = box;
  result.reasons = std::move(reasons);
  std::vector<CellPoint> crumbs = CrumbSweeper::Sweep(*this, result, minIslandCells);

  // Re-cut the reasons to the cells that actually went, crumbs included.
  CellRect changed = tight;
  for (const CellPoint& c : crumbs) changed.Include(c.x, c.y);
  std::vector<std::uint8_t> trimmed(static_cast<std::size_t>(changed.Width()) * changed.Height(),
                                    StampCut::Kept);
  // The old rect and reasons are still in place here, as At has to read them; they are replaced
  // only after this copy. Crumbs are written last because they may lie outside tight.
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

// Gives -1 for anything left of or below the mask and width or height for anything beyond the far
// sides, so InBounds rejects the result without the cast ever overflowing.
void GroundMask::CellOf(Vector2 localPoint, int& x, int& y) const {
  // Clamped before the cast: a point far off (or NaN) lands just outside the mask.
  float fx = std::floor((localPoint.x - origin.x) / cellSize);
  float fy = std::floor((localPoint.y - origin.y) / cellSize);
  x = fx >= 0.0f ? static_cast<int>(std::min(fx, float(width))) : -1;
  y = fy >= 0.0f ? static_cast<int>(std::min(fy, float(height))) : -1;
}

// The far edge counts as touched: with cell size 1 and origin 0, an area from 0 to 2 includes cell
// 2 if the mask has one.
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
