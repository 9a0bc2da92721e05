/*
 * Scrolls a content rectangle behind a viewport by drag, wheel and glide. Limits are measured in
 * the viewport's local space, where CalculateOffset() gives the correction that brings the content
 * back in range. Drag and wheel events move the content at once; LateUpdate() then springs it back
 * or lets it glide, measures the drag's speed and reports a changed position. The velocity
 * gathered while dragging is what drives the glide after release.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace bv {

BV_COMPONENT(ScrollRect);

namespace {
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Grows ever more slowly and stays below the view's size: in a view of 500, a pull of 100 gives
  // about 50.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         Mathf::Sign(overStretching);
}

// A critically damped spring toward target (the usual game smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // A cheap approximation of exp(-x) that stays between 0 and 1 even for a long frame.
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // The step reached or passed the target: stop on it with zero velocity instead of swinging to
  // the other side.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

// Picks x for 0 and y for 1, so one loop can treat both directions.
float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

void ScrollRect::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("content", content);
  v("viewport", viewport);
  v("horizontal", horizontal);
  v("vertical", vertical);
  v("movementType", movementType);
  v("elasticity", elasticity);
  v("inertia", inertia);
  v("decelerationRate", decelerationRate);
  v("scrollSensitivity", scrollSensitivity);
  v("onValueChanged", onValueChanged.calls);
}

void ScrollRect::Awake() {
  // The viewport clips the content; add the mask if the scene did not.
  RectTransform* view = View();
  // Without a viewport set, View() is this object's own rectangle and gets the mask itself.
  if (view && !view->GetComponent<RectMask2D>()) view->gameObject()->AddComponent<RectMask2D>();
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport) return v;
  return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = View();
  if (!v) return {};
  Rect r = v->rect();
  return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// Going through screen space takes the content's own scale and rotation into account. The
// resulting distances are added to its anchored position unchanged, which fits when its parent has
// the viewport's scale and rotation.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content;
  RectTransform* v = View();
  if (!c || !v) return {};
  Vector2 corners[4];
  c->GetWorldCorners(corners);
  Bounds b;
  for (int i = 0; i < 4; ++i) {
    Vector2 p = v->transform()->InverseTransformPoint(corners[i]);
    // The first corner seeds the box, so that the origin is not counted as part of it.
    if (i == 0) b.min = b.max = p;
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

Vector2 ScrollRect::ToViewLocal(Vector2 screen) const {
  RectTransform* v = View();
  return v ? v->transform()->InverseTransformPoint(screen) : screen;
}

// Returns what to add after a planned move by delta. With a view from -100 to 100 and content from
// -300 to 100, a move of -20 leaves a gap of 20 at the top and returns 20. Disabled axes and
// unrestricted movement return 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Bounds view = ViewBounds();
  Bounds c = ContentBounds();
  Vector2 pivot = content->pivot();
  for (int a = 0; a < 2; ++a) {
    if (a == 0 ? !horizontal : !vertical) continue;
    float lo = Axis(c.min, a) + Axis(delta, a), hi = Axis(c.max, a) + Axis(delta, a);
    // Content smaller than the view stays put around its pivot.
    float excess = (Axis(view.max, a) - Axis(view.min, a)) - (hi - lo);
    // Widens the range to the view's size on the side away from the pivot: with a pivot of 1, the
    // content's top is held at the view's top.
    if (excess > 0) {
      lo -= excess * Axis(pivot, a);
      hi += excess * (1 - Axis(pivot, a));
    }
    float minOffset = Axis(view.min, a) - lo;
    float maxOffset = Axis(view.max, a) - hi;
    // The small tolerance keeps rounding errors from starting a correction.
    if (minOffset < -0.001f)
      Axis(offset, a) = minOffset;
    else if (maxOffset > 0.001f)
      Axis(offset, a) = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content;
  if (!c) return;
  Vector2 now = c->anchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (p != now) c->SetAnchoredPosition(p);
}

// A touch stops a glide at once, even if no drag follows.
void ScrollRect::OnPointerDown(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content) return;
  dragging_ = true;
  velocity_ = {};
  // From where the finger went down, so the content does not lag by the drag threshold.
  pointerStart_ = ToViewLocal(e.pressPosition);
  contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  // Worked out from the drag's start and not from the last event, so resistance at an edge does
  // not build up from one event to the next.
  Vector2 position = contentStart_ + (ToViewLocal(e.position) - pointerStart_);
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Bounds view = ViewBounds();
    // The position is at the edge by now; this puts back a damped part of the pull, so dragging
    // 100 past the edge of a 500 view shows about 50.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  Vector2 d = e.scrollDelta;
  // Wheel away from the user shows what is above (or to the left).
  Vector2 step{0, -d.y};
  // When only sideways scrolling is on, the wheel's stronger axis drives it, so an ordinary
  // vertical wheel works too.
  if (horizontal && !vertical)
    step = {std::fabs(d.x) > std::fabs(d.y) ? -d.x : d.y, 0};
  else if (horizontal)
    step.x = -d.x;
  Vector2 position = content->anchoredPosition() + step * scrollSensitivity;
  if (movementType == MovementType::Clamped)
    position += CalculateOffset(position - content->anchoredPosition());
  SetContentPosition(position);
  // Tells the next LateUpdate() to spring back three times more slowly, so that wheel steps past
  // an edge are not pulled back abruptly.
  scrolling_ = true;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content;
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  // The speeds below are divided by dt.
  if (dt <= 0) return;
  Vector2 before = c->anchoredPosition();
  Vector2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vector2() || velocity_ != Vector2())) {
    Vector2 position = before;
    for (int a = 0; a < 2; ++a) {
      if (a == 0 ? !horizontal : !vertical) {
        Axis(velocity_, a) = 0;
        continue;
      }
      // Past an edge the spring takes over from the glide on that axis.
      if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
        float speed = Axis(velocity_, a);
        float smooth = scrolling_ ? elasticity * 3 : elasticity;
        Axis(position, a) =
            SmoothDamp(Axis(position, a), Axis(position, a) + Axis(offset, a), speed, smooth, dt);
        if (std::fabs(speed) < 1) speed = 0;
        Axis(velocity_, a) = speed;
      } else if (inertia) {
        // The rate is what remains after a second, whatever the frame rate: 0.25 leaves half the
        // speed after half a second.
        Axis(velocity_, a) *= std::pow(decelerationRate, dt);
        // Ends the long tail of the glide, so that the content comes to rest.
        if (std::fabs(Axis(velocity_, a)) < 1) Axis(velocity_, a) = 0;
        Axis(position, a) += Axis(velocity_, a) * dt;
      } else {
        Axis(velocity_, a) = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - before);
    SetContentPosition(position);
  }
  if (dragging_ && inertia && hasPrevious_) {
    // Blends toward the current speed, a fifth of the way for a frame of 0.02 s, so one uneven
    // frame does not decide the throw.
    Vector2 now = (c->anchoredPosition() - previousPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, now, dt * 10);
  }
  // Compares with the last frame, so moves made by other code are reported too.
  if (hasPrevious_ && c->anchoredPosition() != previousPosition_)
    onValueChanged.Invoke(normalizedPosition());
  // Read again after the event, so a move made by a listener does not raise another one next
  // frame.
  previousPosition_ = c->anchoredPosition();
  hasPrevious_ = true;
  scrolling_ = false;
}

// Reads 0 with the content's lower or left edge at the view's, 1 at the opposite end. Content from
// -300 to 100 in a view from -100 to 100 has 200 of room and gives 200 / 200 = 1. Content that
// fits reads 0 or 1.
Vector2 ScrollRect::normalizedPosition() {
  Bounds view = ViewBounds(), c = ContentBounds();
  Vector2 out;
  for (int a = 0; a < 2; ++a) {
    float room = Axis(c.size(), a) - Axis(view.size(), a);
    if (room <= 0)
      Axis(out, a) = Axis(view.min, a) > Axis(c.min, a) ? 1.0f : 0.0f;
    else
      Axis(out, a) = (Axis(view.min, a) - Axis(c.min, a)) / room;
  }
  return out;
}

// For that same content, 0.5 wants the lower edge at -200 and so moves it up by 100. Sizes are
// those of the last layout, so lay out resized content first. Disabled axes are moved as well.
void ScrollRect::SetNormalizedPosition(Vector2 n) {
  RectTransform* c = content;
  if (!c) return;
  Bounds view = ViewBounds(), b = ContentBounds();
  Vector2 position = c->anchoredPosition();
  for (int a = 0; a < 2; ++a) {
    float room = Axis(b.size(), a) - Axis(view.size(), a);
    float wantMin = Axis(view.min, a) - Axis(n, a) * room;
    Axis(position, a) += wantMin - Axis(b.min, a);
  }
  c->SetAnchoredPosition(position);
  // Otherwise an earlier glide would carry the content away from the place just set.
  velocity_ = {};
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  SetNormalizedPosition({v, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
  SetNormalizedPosition({normalizedPosition().x, v});
}

}  // namespace bv
