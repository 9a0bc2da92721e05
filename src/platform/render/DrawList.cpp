/*
 * Records draw calls as commands and replays them later into a real device. Begin binds a device
 * and empties the buffers; a drawing method then works out conservative bounds, drops the call if
 * Hidden says it can't show, and otherwise goes through Add, fills in the fields and ends with
 * Seal. Points and text bytes go into shared buffers that commands refer to by offset and count,
 * since growth may move those buffers. PushClipRect and PopClipRect keep two stacks, one feeding
 * fingerprints and one feeding Hidden. CoarseHash, SealExact and Replay read the finished list.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Mesh.h"

namespace bv {

namespace {

// Two kinds of fingerprint: exact (over the bits) and coarse (over values rounded to what a
// viewer could tell apart). A frame takes the coarse ones as it is recorded, since most frames
// only ask whether anything visible changed; the exact ones only when a changed frame is
// compared command by command. One multiply per value: this runs for every draw call.
template <bool kExact>
struct Hasher {
  uint64_t h = 1469598103934665603ull;

  // Folds one value into the running hash, so the result depends on the order of the values. A
  // multiply carries differences only towards the high bits; the shift brings them back down for
  // the next step.
  static void Mix(uint64_t& h, uint64_t v) {
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  void Both(uint64_t v) { Mix(h, v); }
  // Takes the float's bit pattern, so the exact hash sees even the smallest change, and 0 and -0
  // count as different.
  static uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  }
  // Nearest whole number, halves away from zero; inline because outline points pass here by
  // the hundred every frame. Anything too big (or not finite) hashes as 0.
  static uint64_t Round(float v) {
    // Written as a negated comparison so that NaN, which fails every comparison, lands here too.
    // It also keeps the cast to int64_t below in range.
    if (!(std::fabs(v) < 1e15f)) return 0;
    double d = v;
    // 2.5 becomes 3 and -2.5 becomes -3. Values on either side of a halfway point differ however
    // close they are: 10.4 gives 10 and 10.6 gives 11.
    return static_cast<uint64_t>(d >= 0 ? static_cast<int64_t>(d + 0.5)
                                        : -static_cast<int64_t>(-d + 0.5));
  }
  // A length or position in pixels: the coarse hash keeps whole pixels.
  void Pixels(float v) {
    if constexpr (kExact)
      Mix(h, Bits(v));
    else
      Mix(h, Round(v));
  }
  // The coarse hash keeps quarter degrees: 10.1 becomes 40.4 and rounds to 40, while 10.2 becomes
  // 40.8 and rounds to 41.
  void Degrees(float v) {
    if constexpr (kExact)
      Mix(h, Bits(v));
    else
      Mix(h, Round(v * 4));
  }
  void Colour(Color c) {
    if constexpr (kExact) {
      Mix(h, Bits(c.r) ^ (Bits(c.g) << 32));
      Mix(h, Bits(c.b) ^ (Bits(c.a) << 32));
    } else {
      // Colours are compared after conversion to 8-bit channels, so a fade too small to move a
      // channel by one step leaves the coarse hash alone.
      Rgba8 q = Rgba8::From(c);
      Mix(h, (uint64_t(q.r) << 24) | (uint64_t(q.g) << 16) | (uint64_t(q.b) << 8) | q.a);
    }
  }
  void Box(const Rect& r) {
    Pixels(r.x);
    Pixels(r.y);
    Pixels(r.width);
    Pixels(r.height);
  }
  void Point(Vector2 p) {
    Pixels(p.x);
    Pixels(p.y);
  }
};

using Coarse = Hasher<false>;

// Hashes everything that affects how a command draws. A new Command field that changes the picture
// must be added here, or a frame differing only in that field will compare as equal. Bounds are
// left out because they follow from the other fields.
template <bool kExact>
uint64_t Fingerprint(const DrawList::Command& c, std::span<const Vector2> pts, std::string_view s) {
  using Kind = DrawList::Kind;
  Hasher<kExact> h;
  h.Both(static_cast<uint64_t>(c.kind));
  // The clip fingerprint is mixed in whole even for the coarse hash, so a changed clip rectangle
  // also changes every command recorded inside it.
  h.Both(c.clip);
  h.Colour(c.c0);
  h.Colour(c.c1);
  for (float f : c.f) h.Pixels(f);
  h.Box(c.rect);
  // closed and cap are set only by polylines and hasSource only by textured quads. The kind is
  // already mixed in, so these bits need not be distinct across kinds.
  h.Both((uint64_t(c.cap) << 1) | (c.closed ? 1 : 0) | (c.hasSource ? 4 : 0));
  if (c.kind == Kind::Texture || c.kind == Kind::TextureQuad) {
    h.Both(reinterpret_cast<uintptr_t>(c.texture));
    // The address alone would miss new contents in the same texture object. This reads the
    // texture, so it must be alive at Seal and again at SealExact.
    h.Both(c.texture->Revision());
  }
  if (c.kind == Kind::Texture) {
    h.Box(c.draw.dest);
    h.Degrees(c.draw.rotation);
    // The pivot is a fraction of the box, so whole-number rounding would lose it; the factor keeps
    // steps of 1/64, and 0.5 hashes as 32.
    h.Pixels(c.draw.pivot.x * 64);
    h.Pixels(c.draw.pivot.y * 64);
    h.Colour(c.draw.tint);
    h.Box(c.draw.source);
    h.Both((c.draw.flipX ? 1 : 0) | (c.draw.flipY ? 2 : 0));
  }
  // The rotation only matters for an ellipse that is not round.
  if (c.kind == Kind::Ellipse && c.f[2] != c.f[3]) h.Degrees(c.draw.rotation);
  if (c.kind == Kind::TextureQuad)
    for (Vector2 p : c.corners) h.Point(p);
  if (c.kind == Kind::Text) {
    const TextStyle& st = c.style;
    h.Pixels(st.size * 16);  // text is laid out at the nearest size step; be strict
    h.Colour(st.colour);
    h.Both((st.bold ? 1 : 0) | (uint64_t(st.align) << 1) | (uint64_t(st.valign) << 4));
    h.Pixels(st.wrapWidth);
    h.Pixels(st.outlineWidth * 16);
    h.Colour(st.outlineColour);
    h.Point(st.shadowOffset);
    h.Colour(st.shadowColour);
  }
  for (Vector2 p : pts) h.Point(p);
  // Takes eight bytes at a time through memcpy, which needs no alignment. Ten bytes make one full
  // word and one holding two bytes padded with zeros.
  for (size_t i = 0; i < s.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, s.data() + i, std::min<size_t>(8, s.size() - i));
    h.Both(word);
  }
  // The length tells apart texts that differ only in trailing zero bytes, which the padding above
  // would make equal.
  h.Both(s.size());
  h.Both(pts.size());
  return h.h;
}

Rect Grow(const Rect& r, float d) { return {r.x - d, r.y - d, r.width + 2 * d, r.height + 2 * d}; }

Rect PointBounds(std::span<const Vector2> pts) {
  // No points give a zero-sized box at the origin, which also keeps pts[0] from being read.
  if (pts.empty()) return {};
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (Vector2 p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Touching edges do not count as meeting here, while Hidden keeps a draw that merely touches.
bool Meets(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Feathers reach a pixel out, mitred corners up to twice the half width.
constexpr float kFeather = 2;

}  // namespace

void DrawList::Begin(RenderDevice& device) {
  target = &device;
  commands.clear();
  points.clear();
  text.clear();
  clipStack.clear();
  reachStack.clear();
  exactDone = true;
  // With this list as its own target, Size() would call itself without end, so the return must
  // come before it.
  if (&device == this) return;  // Clear()
  Vector2 size = device.Size();
  // Leaves reachStack empty for a device without a size, which turns culling off. An 800 by 600
  // frame gives {-2, -2, 804, 604}.
  if (size.x > 0 && size.y > 0) reachStack.push_back(Grow({0, 0, size.x, size.y}, 2));
}

void DrawList::Clear() {
  Begin(*this);
  target = nullptr;
}

void DrawList::Swap(DrawList& other) {
  std::swap(target, other.target);
  commands.swap(other.commands);
  points.swap(other.points);
  text.swap(other.text);
  clipStack.swap(other.clipStack);
  reachStack.swap(other.reachStack);
  std::swap(exactDone, other.exactDone);
}

bool DrawList::Hidden(const Rect& b) const {
  if (reachStack.empty()) return false;
  const Rect& r = reachStack.back();
  return !(b.x <= r.x + r.width && r.x <= b.x + b.width && b.y <= r.y + r.height &&
           r.y <= b.y + b.height);
}

// The reference is good only until the next Add, which may move the commands, so a caller fills
// and seals one command before adding another.
DrawList::Command& DrawList::Add(Kind kind) {
  Command& c = commands.emplace_back();
  c.kind = kind;
  return c;
}

// Must come after every other field is set, since the fingerprint covers them. The clip is stored
// first because it is hashed as well.
void DrawList::Seal(Command& c, std::span<const Vector2> pts, std::string_view s) {
  c.clip = clipStack.empty() ? 0 : clipStack.back();
  c.coarse = Fingerprint<false>(c, pts, s);
  exactDone = false;
}

void DrawList::SealExact() {
  if (exactDone) return;
  for (Command& c : commands) {
    // Skips clip pushes, sealed when recorded, and commands sealed by an earlier call, so only
    // newly added ones cost anything.
    if (c.exact != 0) continue;
    std::span<const Vector2> pts;
    std::string_view s;
    if (c.kind == Kind::Polygon || c.kind == Kind::Polyline)
      pts = {points.data() + c.first, c.count};
    if (c.kind == Kind::Text) s = std::string_view(text).substr(c.first, c.count);
    c.exact = Fingerprint<true>(c, pts, s) | 1;  // never 0, which marks "not yet"
  }
  exactDone = true;
}

Vector2 DrawList::Size() const { return target ? target->Size() : Vector2{}; }
float DrawList::PixelScale() const { return target ? target->PixelScale() : 1.0f; }

void DrawList::FillPolygon(std::span<const Vector2> pts, Color colour) {
  Rect bounds = Grow(PointBounds(pts), kFeather);
  if (Hidden(bounds)) return;
  Command& c = Add(Kind::Polygon);
  c.c0 = colour;
  c.first = static_cast<uint32_t>(points.size());
  c.count = static_cast<uint32_t>(pts.size());
  points.insert(points.end(), pts.begin(), pts.end());
  c.bounds = bounds;
  Seal(c, pts, {});
}

void DrawList::FillEllipse(Vector2 centre, Vector2 radii, float rotation, Color colour) {
  // A square around the larger radius holds the ellipse at any rotation: radii 30 and 10 give r =
  // 32 and a 64 by 64 box.
  float r = std::max(std::fabs(radii.x), std::fabs(radii.y)) + kFeather;
  Rect bounds{centre.x - r, centre.y - r, 2 * r, 2 * r};
  if (Hidden(bounds)) return;
  Command& c = Add(Kind::Ellipse);
  c.c0 = colour;
  c.f[0] = centre.x, c.f[1] = centre.y, c.f[2] = radii.x, c.f[3] = radii.y;
  c.draw.rotation = rotation;
  c.bounds = bounds;
  Seal(c, {}, {});
}

void DrawList::FillRoundedRect(Rect rect, float radius, Color colour) {
  if (Hidden(Grow(rect, kFeather))) return;
  Command& c = Add(Kind::RoundedRect);
  c.c0 = colour;
  c.rect = rect;
  c.f[0] = radius;
  c.bounds = Grow(rect, kFeather);
  Seal(c, {}, {});
}

void DrawList::FillGradientRect(Rect rect, Color top, Color bottom) {
  if (Hidden(Grow(rect, kFeather))) return;
  Command& c = Add(Kind::Gradient);
  c.c0 = top;
  c.c1 = bottom;
  c.rect = rect;
  c.bounds = Grow(rect, kFeather);
  Seal(c, {}, {});
}

void DrawList::StrokePolyline(std::span<const Vector2> pts, float width, Color colour, LineCap cap,
                              bool closed) {
  // Grows by the full width, not half, to leave room for mitred corners: a width of 6 grows the
  // box by 8 on each side.
  Rect bounds = Grow(PointBounds(pts), std::fabs(width) + kFeather);
  if (Hidden(bounds)) return;
  Command& c = Add(Kind::Polyline);
  c.c0 = colour;
  c.f[0] = width;
  c.cap = cap;
  c.closed = closed;
  c.first = static_cast<uint32_t>(points.size());
  c.count = static_cast<uint32_t>(pts.size());
  points.insert(points.end(), pts.begin(), pts.end());
  c.bounds = bounds;
  Seal(c, pts, {});
}

std::shared_ptr<Texture> DrawList::CreateTexture(int width, int height, const uint8_t* rgba) {
  return target ? target->CreateTexture(width, height, rgba) : nullptr;
}

std::shared_ptr<Texture> DrawList::LoadTexture(const std::string& path) {
  return target ? target->LoadTexture(path) : nullptr;
}

void DrawList::DrawTexture(const Texture& texture, const TextureDraw& draw) {
  Rect r = draw.dest;
  // Normalises a negative size for the bounds only: x 100 with width -40 becomes x 60 with width
  // 40. The command keeps the caller's values.
  if (r.width < 0) r.x += r.width, r.width = -r.width;
  if (r.height < 0) r.y += r.height, r.height = -r.height;
  if (std::fabs(draw.rotation) >= 1e-4f) {
    // Any rotation about a pivot inside the box stays within the circle through its corners.
    Vector2 pivot{r.x + draw.pivot.x * r.width, r.y + draw.pivot.y * r.height};
    // Distance to the farther edge on each axis, hence to the farthest corner. A 100 by 60 box
    // turned about its centre gives 50 and 30, a radius of about 58.3.
    float dx = std::max(pivot.x - r.x, r.x + r.width - pivot.x);
    float dy = std::max(pivot.y - r.y, r.y + r.height - pivot.y);
    float rad = std::sqrt(dx * dx + dy * dy);
    r = {pivot.x - rad, pivot.y - rad, 2 * rad, 2 * rad};
  }
  if (Hidden(Grow(r, kFeather))) return;
  Command& c = Add(Kind::Texture);
  c.texture = &texture;
  c.draw = draw;
  c.bounds = Grow(r, kFeather);
  Seal(c, {}, {});
}

void DrawList::DrawTextureQuad(const Texture& texture, const Vector2 corners[4], const Rect* source,
                               Color tint) {
  Rect bounds = Grow(PointBounds({corners, 4}), kFeather);
  if (Hidden(bounds)) return;
  Command& c = Add(Kind::TextureQuad);
  c.texture = &texture;
  c.c0 = tint;
  for (int i = 0; i < 4; ++i) c.corners[i] = corners[i];
  c.hasSource = source != nullptr;
  if (source) c.rect = *source;
  c.bounds = bounds;
  Seal(c, {}, {});
}

void DrawList::DrawText(std::string_view s, Rect box, const TextStyle& style) {
  // Without a device nothing can measure the text, so the bounds are made huge and no culling or
  // region test drops it by mistake.
  Rect bounds = target ? target->TextBounds(s, box, style) : Rect{-1e9f, -1e9f, 2e9f, 2e9f};
  if (Hidden(bounds)) return;
  Command& c = Add(Kind::Text);
  c.rect = box;
  c.style = style;
  c.first = static_cast<uint32_t>(text.size());
  c.count = static_cast<uint32_t>(s.size());
  text.append(s);
  c.bounds = bounds;
  Seal(c, {}, s);
}

Vector2 DrawList::MeasureText(std::string_view s, float size, bool bold, float wrapWidth) {
  return target ? target->MeasureText(s, size, bold, wrapWidth) : Vector2{};
}

Rect DrawList::TextBounds(std::string_view s, Rect box, const TextStyle& style) {
  return target ? target->TextBounds(s, box, style) : RenderDevice::TextBounds(s, box, style);
}

void DrawList::PushClipRect(Rect rect) {
  // Clip commands skip the Hidden test so that pushes and pops stay paired in the replay.
  Command& c = Add(Kind::PushClip);
  c.rect = rect;
  c.bounds = rect;
  Seal(c, {}, {});
  // Clipping is exact, so the exact fingerprint stands for the stack from here on.
  c.exact = Fingerprint<true>(c, {}, {}) | 1;
  // The push was hashed with the enclosing clip's fingerprint in it, so this one value stands for
  // the whole nest of clips.
  clipStack.push_back(c.exact);
  if (!reachStack.empty()) {
    const Rect& o = reachStack.back();
    Rect g = Grow(rect, 2);
    float x0 = std::max(o.x, g.x), y0 = std::max(o.y, g.y);
    float x1 = std::min(o.x + o.width, g.x + g.width),
          y1 = std::min(o.y + o.height, g.y + g.height);
    // Clips that don't overlap get size 0 instead of a negative one: a frame ending at 802 and a
    // clip starting at 898 would otherwise give -96.
    reachStack.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
  }
}

void DrawList::PopClipRect() {
  Command& c = Add(Kind::PopClip);
  // Sealed before the pop, so the command still carries the clip it closes.
  Seal(c, {}, {});
  if (!clipStack.empty()) clipStack.pop_back();
  // The bottom entry is the frame itself and has to stay for later draws to be culled against.
  if (reachStack.size() > 1) reachStack.pop_back();
}

bool DrawList::ReadPixels(Image& out, int channels) {
  return target && target->ReadPixels(out, channels);
}

uint64_t DrawList::CoarseHash() const {
  uint64_t h = 1469598103934665603ull;
  for (const Command& c : commands) Coarse::Mix(h, c.coarse);
  // Culled draws are not in the list, so movement wholly out of view leaves this hash unchanged.
  Coarse::Mix(h, commands.size());
  return h;
}

void DrawList::Replay(RenderDevice& d, const Rect* region) const {
  if (region) d.PushClipRect(*region);
  // The region is widened to whole device pixels when clipped.
  Rect reach = region ? Grow(*region, 2) : Rect{};
  for (const Command& c : commands) {
    bool clip = c.kind == Kind::PushClip || c.kind == Kind::PopClip;
    // Clip commands are replayed even outside the region, because the draws between them depend on
    // the device's clip state.
    if (region && !clip && !Meets(c.bounds, reach)) continue;
    std::span<const Vector2> pts{points.data() + c.first, c.count};
    switch (c.kind) {
      case Kind::Polygon:
        d.FillPolygon(pts, c.c0);
        break;
      case Kind::Ellipse:
        d.FillEllipse({c.f[0], c.f[1]}, {c.f[2], c.f[3]}, c.draw.rotation, c.c0);
        break;
      case Kind::RoundedRect:
        d.FillRoundedRect(c.rect, c.f[0], c.c0);
        break;
      case Kind::Gradient:
        d.FillGradientRect(c.rect, c.c0, c.c1);
        break;
      case Kind::Polyline:
        d.StrokePolyline(pts, c.f[0], c.c0, c.cap, c.closed);
        break;
      case Kind::Texture:
        d.DrawTexture(*c.texture, c.draw);
        break;
      case Kind::TextureQuad:
        d.DrawTextureQuad(*c.texture, c.corners, c.hasSource ? &c.rect : nullptr, c.c0);
        break;
      case Kind::Text:
        d.DrawText(std::string_view(text).substr(c.first, c.count), c.rect, c.style);
        break;
      case Kind::PushClip:
        d.PushClipRect(c.rect);
        break;
      case Kind::PopClip:
        d.PopClipRect();
        break;
    }
  }
  if (region) d.PopClipRect();
}

}  // namespace bv
