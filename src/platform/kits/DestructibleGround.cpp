/*
 * Ties mask, picture and outline together so that a change to the mask is followed by the same
 * change in the other two. Both factories fill a mask and hand it to the constructor, which traces
 * the outline in full. Later changes touch only the cut's rectangle: Stamp passes on the cut the
 * mask reports, while Refresh builds one from the mask's dirty rectangle.
 */
#include "platform/kits/DestructibleGround.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace bv {

DestructibleGround::DestructibleGround(GroundMask mask_, KitImage picture, GroundSettings settings)
    : mask(std::move(mask_)), colour(std::move(picture), settings.scorch) {
  mask.SetMinIslandCells(settings.minIslandCells);
  // The first trace below covers the whole mask, so the changes noted while filling are dropped
  // and not left for Refresh.
  mask.TakeDirty();
  contours = GroundContours(mask, settings.contours);
}

DestructibleGround DestructibleGround::FromPicture(const KitImage& picture, Rect localRect,
                                                   GroundSettings settings) {
  GroundMask mask = GroundMask::Covering(localRect, settings.cellSize);
  if (picture.Empty()) BV_LOG(Warning, "kits", "destructible ground without a picture");
  mask.FillFromAlpha(picture);
  return DestructibleGround(std::move(mask), picture, settings);
}

DestructibleGround DestructibleGround::FromOutline(const std::vector<Vector2>& outline,
                                                   Rect localRect, Color fill,
                                                   GroundSettings settings) {
  GroundMask mask = GroundMask::Covering(localRect, settings.cellSize);
  if (outline.size() < 3)
    BV_LOG(Warning, "kits", "ground outline has " << outline.size() << " points; left empty");
  mask.FillPolygon(outline);
  KitImage picture(mask.Width(), mask.Height());
  // Mask rows count up from the bottom and picture rows down from the top: in a mask 10 cells
  // high, row 0 is painted to pixel row 9.
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x)
      if (mask.SolidCell(x, y)) picture.SetPixel(x, mask.Height() - 1 - y, fill);
  return DestructibleGround(std::move(mask), std::move(picture), settings);
}

StampCut DestructibleGround::Stamp(Vector2 centre, const StampShape& shape, Vector2 size,
                                   float angleDegrees, float hardness) {
  StampCut cut = mask.Stamp(centre, shape, size, angleDegrees, hardness);
  // The cut already says what changed, so the dirty area is taken here and Refresh won't repeat
  // the work. Hand edits should be refreshed before stamping, as their record is taken too.
  mask.TakeDirty();
  if (cut.Empty()) return cut;
  colour.ApplyCut(mask, cut);
  contours.Rebuild(mask, cut.rect);
  return cut;
}

void DestructibleGround::Refresh() {
  CellRect changed = mask.TakeDirty();
  if (changed.Empty()) return;
  // Hand edits have no hole to scorch around: the edited cells just take the mask's word.
  StampCut edit;
  edit.rect = changed;
  // Reasons are stored row by row from the rectangle's lower left cell. Each starts as Kept, and
  // cells now empty become Crumb, not Shape.
  edit.reasons.assign(static_cast<std::size_t>(changed.Width()) * changed.Height(), StampCut::Kept);
  for (int y = changed.y0; y < changed.y1; ++y)
    for (int x = changed.x0; x < changed.x1; ++x)
      if (!mask.SolidCell(x, y))
        edit.reasons[static_cast<std::size_t>(y - changed.y0) * changed.Width() +
                     (x - changed.x0)] = StampCut::Crumb;
  colour.ApplyCut(mask, edit);
  contours.Rebuild(mask, changed);
}

}  // namespace bv
