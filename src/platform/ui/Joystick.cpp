/*
 * Turns a held pointer, or an axis passed to Steer, into a direction of length at most 1 and
 * reports it through onTouch, onMove and onRelease. A pointer takes priority: Steer does nothing
 * while one holds the stick. Both paths store the result in input_ and call PlacePieces, which
 * moves the authored background and handle; without these, Draw paints the disc, ring and knob
 * from the same input_.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace bv {

BV_COMPONENT(Joystick);

void Joystick::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("handleRange", handleRange);
  v("deadZone", deadZone);
  v("axisOptions", axisOptions);
  v("floating", floating);
  v("baseRadius", baseRadius);
  v("knobRadius", knobRadius);
  v("ringColor", ringColor);
  v("knobColor", knobColor);
  v("background", background);
  v("handle", handle);
  v("onTouch", onTouch.calls);
  v("onMove", onMove.calls);
  v("onRelease", onRelease.calls);
}

void Joystick::Show() {
  if (gameObject()) gameObject()->SetActive(true);
}

void Joystick::Hide() {
  if (gameObject()) gameObject()->SetActive(false);
}

bool Joystick::IsVisible() const {
  return gameObject() && gameObject()->activeInHierarchy() && enabled();
}

Vector2 Joystick::Centre() const {
  if (floating && IsHeld()) return pressCentre_;
  if (RectTransform* b = background) return b->ScreenCentre();
  auto* rt = GetComponent<RectTransform>();
  return rt ? rt->ScreenCentre() : Vector2();
}

float Joystick::Radius() const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return 1;
  // The canvas's scale is already in the transform's: multiplying by it again made the
  // ring shrink under the knob on small screens and swell over the tank on wide ones.
  if (baseRadius > 0) return baseRadius * rt->transform()->lossyScale().x;
  // Half the shorter side is used, and at least 1, because Follow divides by this.
  Rect r = background ? background->ScreenRect() : rt->ScreenRect();
  return std::max(1.0f, std::min(r.width, r.height) / 2);
}

void Joystick::Follow(Vector2 screen) {
  Vector2 raw = (screen - Centre()) / Radius();
  // The locked axis is dropped before the length is measured, so sideways movement counts neither
  // towards the dead zone nor towards the limit.
  if (axisOptions == AxisOptions::Horizontal) raw.y = 0;
  if (axisOptions == AxisOptions::Vertical) raw.x = 0;
  float m = raw.magnitude();
  // Values past the dead zone are not rescaled: with a dead zone of 0.2, a pull of 0.3 stays 0.3.
  // Longer pulls keep their direction, so (3, 4) becomes (0.6, 0.8).
  if (m <= deadZone)
    raw = {};
  else if (m > 1)
    raw = raw / m;
  input_ = raw;
  PlacePieces();
}

void Joystick::PlacePieces() {
  RectTransform* h = handle;
  RectTransform* b = background;
  if (!h && !b) return;
  auto* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
  float scale = canvas ? canvas->scaleFactor() : 1.0f;
  if (b && floating && rt) {
    // The press is converted to the rectangle's local space and then measured from its centre; at
    // rest the background returns to zero.
    Vector2 at =
        IsHeld() ? Vector2(rt->transform()->InverseTransformPoint(pressCentre_)) : Vector2();
    Rect r = rt->rect();
    b->SetAnchoredPosition(IsHeld() ? at - Vector2(r.x + r.width / 2, r.y + r.height / 2)
                                    : Vector2());
  }
  // Radius is in screen pixels and the anchored position in canvas units: radius 120, scale 2,
  // input 0.5 and handleRange 1 move the handle by 30.
  if (h) h->SetAnchoredPosition(input_ * (Radius() / scale) * handleRange);
}

void Joystick::OnPointerDown(PointerEventData& e) {
  if (IsHeld()) return;  // one finger at a time
  pointerId_ = e.pointerId;
  // Must be set before Follow, because Centre measures a held floating stick from it; such a press
  // therefore starts at zero input.
  pressCentre_ = e.position;
  Follow(e.position);
  onTouch.Invoke();
}

void Joystick::Steer(Vector2 axis) {
  if (IsHeld()) return;
  // Here the length is limited before the axis lock: (3, 4) on a horizontal stick gives 0.6, where
  // Follow would give 1.
  if (axis.magnitude() > 1) axis = axis.normalized();
  if (axisOptions == AxisOptions::Horizontal) axis.y = 0;
  if (axisOptions == AxisOptions::Vertical) axis.x = 0;
  if (axis.magnitude() <= deadZone) {
    // Only the first call inside the dead zone recentres the stick; later ones change nothing.
    if (steered_) {
      steered_ = false;
      input_ = {};
      PlacePieces();
    }
    return;
  }
  if (!steered_) {
    steered_ = true;
    // Starting from zero makes the first direction differ from input_, so onMove follows onTouch
    // at once.
    input_ = {};
    onTouch.Invoke();
  }
  // A direction held steady is reported once, not on each call.
  if (axis == input_) return;
  input_ = axis;
  PlacePieces();
  onMove.Invoke(input_);
}

void Joystick::OnDrag(PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  Vector2 before = input_;
  Follow(e.position);
  if (input_ != before) onMove.Invoke(input_);
}

void Joystick::OnPointerUp(PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  pointerId_ = -1;
  // Centred before onRelease, so its handlers already see the stick at rest.
  input_ = {};
  PlacePieces();
  onRelease.Invoke();
}

void Joystick::OnDisable() {
  // Forgets the pointer, so a finger that was down when the stick was disabled does not still hold
  // it later.
  pointerId_ = -1;
  steered_ = false;
  input_ = {};
  PlacePieces();
}

void Joystick::Draw(UiPainter& p, const RectTransform&) {
  if (handle || background) return;  // the authored pieces draw themselves
  RenderDevice& d = p.device();
  Vector2 c = p.ToDevice(Centre());
  float scale = p.Length(1) / std::max(1e-6f, p.canvasScale());  // device pixels per screen pixel
  float r = Radius() * scale;
  float kr = knobRadius > 0 ? p.Length(knobRadius) : r * 0.45f;
  // A floating stick at rest is only a hint of where to press.
  float rest = floating && !IsHeld() ? 0.5f : 1.0f;
  Color base = p.Faded(DrawColour());
  base.a *= rest;
  d.FillCircle(c, r, base);
  Color ring = p.Faded(ringColor);
  // The ring and knob colours bypass DrawColour, so the tint's alpha is applied here; its red,
  // green and blue are not.
  ring.a *= rest * tint().a;
  static std::vector<Vector2> circle;  // reused every frame
  circle.clear();
  for (int i = 0; i < 64; ++i) {
    float a = static_cast<float>(i) / 64 * 2 * Mathf::PI;
    // Drawn 3 units inside the radius, half the stroke's 6, so the ring's outer edge meets the
    // edge of the disc.
    circle.push_back(
        {c.x + std::cos(a) * (r - p.Length(3)), c.y + std::sin(a) * (r - p.Length(3))});
  }
  d.StrokePolyline(circle, p.Length(6), ring, LineCap::Butt, true);
  // Input has y up and the device y down, hence the sign change.
  Vector2 knob = c + Vector2(input_.x, -input_.y) * (r * handleRange);
  // The shadow goes first and slightly lower, so the knob covers most of it.
  d.FillCircle(knob + Vector2(0, p.Length(5)), kr, Color(0, 0, 0, 0.25f * rest));
  Color kc = p.Faded(knobColor);
  kc.a *= rest * tint().a;
  d.FillCircle(knob, kr, kc);
}

}  // namespace bv
