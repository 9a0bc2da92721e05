/*
 * Updates a ground picture after a stamp. It measures how far each nearby cell lies from the hole,
 * then walks the matching pixels, clearing those that were cut and darkening the solid ones close
 * by. The touched box is added to a dirty rectangle that waits until the renderer's side takes it.
 */
#include "platform/kits/GroundColour.h"

#include <algorithm>
#include <cmath>

#include "platform/kits/GroundMask.h"

namespace bv {

GroundColour::GroundColour(KitImage image_, ScorchSettings scorch_)
    : image(std::move(image_)), scorch(scorch_) {}

void GroundColour::ApplyCut(const GroundMask& mask, const StampCut& cut) {
  if (cut.Empty() || image.Empty() || mask.Width() <= 0 || mask.Height() <= 0) return;
  int rim = static_cast<int>(std::ceil(std::max(scorch.rimCells, 0.0f)));
  // The area is widened by the rim, as the ground to be scorched lies outside the cut itself.
  CellRect area = cut.rect.Expanded(rim).Intersected(mask.AllCells());
  int aw = area.Width(), ah = area.Height();

  // Chamfer distance (1 straight, 1.414 diagonal) from the cells the shape took.
  constexpr float kFar = 1e9f;
  constexpr float kDiagonal = 1.41421356f;
  distance.assign(static_cast<std::size_t>(aw) * ah, kFar);
  auto at = [&](int x, int y) -> float& { return distance[static_cast<std::size_t>(y) * aw + x]; };
  for (int y = 0; y < ah; ++y)
    for (int x = 0; x < aw; ++x)
      if (cut.At(area.x0 + x, area.y0 + y) == StampCut::Shape) at(x, y) = 0.0f;
  // Two sweeps are needed: this one carries distances rightwards and up the rows, the next carries
  // them back. A cell two across and one along from the hole gets 1 + 1.414 = 2.414.
  for (int y = 0; y < ah; ++y)
    for (int x = 0; x < aw; ++x) {
      float& d = at(x, y);
      if (x > 0) d = std::min(d, at(x - 1, y) + 1.0f);
      if (y > 0) d = std::min(d, at(x, y - 1) + 1.0f);
      if (x > 0 && y > 0) d = std::min(d, at(x - 1, y - 1) + kDiagonal);
      if (x + 1 < aw && y > 0) d = std::min(d, at(x + 1, y - 1) + kDiagonal);
    }
  for (int y = ah - 1; y >= 0; --y)
    for (int x = aw - 1; x >= 0; --x) {
      float& d = at(x, y);
      if (x + 1 < aw) d = std::min(d, at(x + 1, y) + 1.0f);
      if (y + 1 < ah) d = std::min(d, at(x, y + 1) + 1.0f);
      if (x + 1 < aw && y + 1 < ah) d = std::min(d, at(x + 1, y + 1) + kDiagonal);
      if (x > 0 && y + 1 < ah) d = std::min(d, at(x - 1, y + 1) + kDiagonal);
    }

  // Pixels over the area; image row 0 is the mask's top row.
  float sx = float(image.Width()) / mask.Width(), sy = float(image.Height()) / mask.Height();
  int px0 = std::max(0, static_cast<int>(std::floor(area.x0 * sx)));
  int px1 = std::min(image.Width(), static_cast<int>(std::ceil(area.x1 * sx)));
  // Mask rows count from the bottom and image rows from the top, so the range flips. With 100 mask
  // rows, 200 image rows and cells 10 to 20, the pixel rows are 160 to 180.
  int py0 = std::max(0, static_cast<int>(std::floor((mask.Height() - area.y1) * sy)));
  int py1 = std::min(image.Height(), static_cast<int>(std::ceil((mask.Height() - area.y0) * sy)));
  // The small floor avoids dividing by zero when the rim is 0. Kept cells are at least 1 away from
  // the shape, so none is scorched then.
  float rimCells = std::max(scorch.rimCells, 1e-3f);
  std::uint8_t tone[3] = {
      static_cast<std::uint8_t>(Mathf::Clamp01(scorch.colour.r) * 255.0f + 0.5f),
      static_cast<std::uint8_t>(Mathf::Clamp01(scorch.colour.g) * 255.0f + 0.5f),
      static_cast<std::uint8_t>(Mathf::Clamp01(scorch.colour.b) * 255.0f + 0.5f)};
  for (int py = py0; py < py1; ++py) {
    int cy = static_cast<int>((image.Height() - py - 0.5f) / sy);
    if (cy < area.y0 || cy >= area.y1) continue;
    for (int px = px0; px < px1; ++px) {
      int cx = static_cast<int>((px + 0.5f) / sx);
      if (cx < area.x0 || cx >= area.x1) continue;
      std::uint8_t* p = image.Pixel(px, py);
      if (cut.At(cx, cy) != StampCut::Kept) {
        p[0] = p[1] = p[2] = p[3] = 0;
        continue;
      }
      float d = at(cx - area.x0, cy - area.y0);
      if (d >= rimCells || !mask.SolidCell(cx, cy)) continue;
      // With a rim of 3 and strength 0.85, a cell at distance 1 gets f = 0.567, which takes a red
      // of 200 towards 31 and ends at 104. Alpha stays as it was.
      float f = (1.0f - d / rimCells) * scorch.strength;
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<std::uint8_t>(p[c] + (tone[c] - p[c]) * f + 0.5f);
    }
  }
  // Stamps pile up in one rectangle until it is taken, so two distant holes also cover the pixels
  // between them.
  dirty = dirty.United({px0, py0, px1 - px0, py1 - py0});
}

PixelRect GroundColour::TakeDirtyPixels() {
  PixelRect taken = dirty;
  dirty = {};
  return taken;
}

}  // namespace bv
