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

bool FrameDiff::Changed(DrawList& before, DrawList& after, Vector2 size, std::vector<Rect>& out) {
  out.clear();
  before.SealExact();
  after.SealExact();
  const auto& a = before.Commands();
  const auto& b = after.Commands();
  // The old commands by fingerprint, then position: a new command is matched with the
  // first old one of the same fingerprint not before the last match, so the matches keep
  // their order however many commands changed in between.
  static std::vector<std::pair<uint64_t, uint32_t>> index;
  index.clear();
  for (uint32_t i = 0; i < a.size(); ++i)
    if (Draws(a[i])) index.emplace_back(a[i].exact, i);
  std::sort(index.begin(), index.end());
  uint32_t j = 0;
  for (const auto& c : b) {
    if (!Draws(c)) continue;
    auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(c.exact, j));
    if (it == index.end() || it->first != c.exact || a[it->second].kind != c.kind) {
      AddRect(out, c.bounds, size);
      continue;
    }
    for (; j < it->second; ++j)
      if (Draws(a[j])) AddRect(out, a[j].bounds, size);
    j = it->second + 1;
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
