#include "platform/render/FrameDiff.h"

#include <algorithm>
#include <cmath>

namespace bv {

namespace {

using Kind = DrawList::Kind;

bool Draws(const DrawList::Command& c) {
  return c.kind != Kind::PushClip && c.kind != Kind::PopClip;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

Rect Union(const Rect& a, const Rect& b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Inside the frame, on whole pixels; empty when outside it.
bool ClipToFrame(Rect& r, Vector2 size) {
  float x0 = std::max(0.0f, std::floor(r.x)), y0 = std::max(0.0f, std::floor(r.y));
  float x1 = std::min(size.x, std::ceil(r.x + r.width));
  float y1 = std::min(size.y, std::ceil(r.y + r.height));
  if (!(x1 > x0 && y1 > y0)) return false;
  r = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void AddRect(std::vector<Rect>& out, Rect r, Vector2 size) {
  if (!ClipToFrame(r, size)) return;
  // Merge with any it touches, repeatedly, so the rectangles stay apart.
  for (size_t i = 0; i < out.size();) {
    if (Overlap(out[i], r)) {
      r = Union(out[i], r);
      out.erase(out.begin() + static_cast<long>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  out.push_back(r);
}

}  // namespace

bool FrameDiff::Changed(const DrawList& before, const DrawList& after, Vector2 size,
                        std::vector<Rect>& out) {
  out.clear();
  const auto& a = before.Commands();
  const auto& b = after.Commands();
  size_t j = 0;
  for (const auto& c : b) {
    if (!Draws(c)) continue;
    size_t end = std::min(a.size(), j + kLookAhead), k = j;
    while (k < end && !(a[k].exact == c.exact && a[k].kind == c.kind)) ++k;
    if (k == end) {
      AddRect(out, c.bounds, size);
      continue;
    }
    for (; j < k; ++j)
      if (Draws(a[j])) AddRect(out, a[j].bounds, size);
    j = k + 1;
  }
  for (; j < a.size(); ++j)
    if (Draws(a[j])) AddRect(out, a[j].bounds, size);

  float area = 0;
  for (const Rect& r : out) area += r.width * r.height;
  if (out.size() > kMaxRects) {
    // Many small changes: one box around them all, if that is still worth it.
    Rect all = out[0];
    for (const Rect& r : out) all = Union(all, r);
    out.assign(1, all);
    area = all.width * all.height;
  }
  return area <= kMaxShare * size.x * size.y;
}

}  // namespace bv
