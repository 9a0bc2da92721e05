#pragma once
#include <vector>

#include "platform/render/DrawList.h"

namespace bv {

// Where two frames' draw lists differ. The commands both lists share, in the same order,
// draw the same pixels; everything else marks its bounds (in the old frame and the new) as
// changed. A pixel outside every changed rectangle is touched by the same commands in the
// same order in both frames, so it keeps its colour.
class FrameDiff {
 public:
  // False when so much changed that drawing the whole frame is cheaper; otherwise the
  // changed rectangles (none: the frames draw alike), clipped to the frame, merged a little.
  static bool Changed(DrawList& before, DrawList& after, Vector2 size, std::vector<Rect>& out);

  // Past this share of the frame's area, or this many rectangles, the whole frame is drawn.
  static constexpr float kMaxShare = 0.6f;
  static constexpr size_t kMaxRects = 12;
};

}  // namespace bv
