/*
 * Turns anchors, pivot, anchored position and size delta into a local rectangle and a Transform
 * position, and takes back moves made straight to the Transform. LayoutIn does the main work from
 * the parent's rectangle; the position setters also write the Transform once that has run.
 * WriteLocalPosition records the Transform's version, and a later mismatch is how anchoredPosition
 * and LayoutIn recognise an outside move.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTree.h"

namespace bv {

BV_COMPONENT(RectTransform);

void RectTransform::Fields(FieldVisitor& v) {
  Component::Fields(v);
  // The visitor can change the fields by reference without passing through Set, so the change is
  // noted here.
  SceneChanges::Note();
  v("anchorMin", anchorMin_);
  v("anchorMax", anchorMax_);
  v("pivot", pivot_);
  // The current place, even if a tween moved the Transform since the last layout.
  anchoredPosition_ = anchoredPosition();
  v("anchoredPosition", anchoredPosition_);
  v("sizeDelta", sizeDelta_);
  // Offsets are another view of the same two values; a file may give them instead.
  Vector2 omin = offsetMin(), omax = offsetMax();
  v("offsetMin", omin);
  v("offsetMax", omax);
  // Each setter leaves the opposite corner in place, so applying min first does not disturb the
  // max comparison.
  if (omin != offsetMin()) SetOffsetMin(omin);
  if (omax != offsetMax()) SetOffsetMax(omax);
}

Vector2 RectTransform::anchoredPosition() const {
  // A Transform moved since the last layout (a tween) is where the rectangle really is.
  if (laidOut_ && transform() && transform()->version() != writtenVersion_)
    return Vector2(transform()->localPosition()) - anchorPoint_;
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Set(anchoredPosition_, v);
  // Before the first layout anchorPoint_ is not known, so the value is only stored and LayoutIn
  // writes it later.
  if (laidOut_) WriteLocalPosition();
}

void RectTransform::SetPivot(Vector2 v) {
  // The rectangle keeps its place; only the point it hangs from moves.
  Vector2 size{rect_.width, rect_.height};
  // Needs the old pivot, so it comes before pivot_ is set. With point anchors and width 100, going
  // from pivot 0.5 to 0 shifts the position by -50 while rect_.x goes from -50 to 0, so the left
  // edge stays.
  Vector2 shift{(v.x - pivot_.x) * size.x, (v.y - pivot_.y) * size.y};
  Set(anchoredPosition_, anchoredPosition() + shift);
  Set(pivot_, v);
  rect_.x = -pivot_.x * size.x;
  rect_.y = -pivot_.y * size.y;
  if (laidOut_) WriteLocalPosition();
}

Vector2 RectTransform::offsetMin() const {
  Vector2 a = anchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  Vector2 a = anchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

// With size 100, pivot 0.5 and position 0, moving min from -50 to -30 gives d = 20, size 80 and
// position 10, so max stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  Set(sizeDelta_, sizeDelta_ - d);
  SetAnchoredPosition(anchoredPosition() + Vector2(d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  Set(sizeDelta_, sizeDelta_ + d);
  SetAnchoredPosition(anchoredPosition() + Vector2(d.x * pivot_.x, d.y * pivot_.y));
}

// Solves for the size delta: in a parent 400 wide with anchors 0.25 to 0.75, a size of 150 needs
// 150 - 200 = -50. rect() keeps the old size until the next layout.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* p = parentRect();
  Rect pr = p ? p->rect() : Rect{};
  Vector2 d = sizeDelta_;
  if (axis == Axis::Horizontal)
    d.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    d.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  Set(sizeDelta_, d);
}

void RectTransform::WriteLocalPosition() {
  Transform* t = transform();
  if (!t) return;
  Vector3 lp = t->localPosition();
  Vector2 want = anchorPoint_ + anchoredPosition_;
  if (Vector2(lp) != want || !laidOut_) t->SetLocalPosition({want.x, want.y, lp.z});
  writtenVersion_ = t->version();
}

void RectTransform::LayoutIn(const Rect& parent) {
  Vector2 span{anchorMax_.x - anchorMin_.x, anchorMax_.y - anchorMin_.y};
  Vector2 size{parent.width * span.x + sizeDelta_.x, parent.height * span.y + sizeDelta_.y};
  anchorPoint_ = {parent.x + parent.width * (anchorMin_.x + span.x * pivot_.x),
                  parent.y + parent.height * (anchorMin_.y + span.y * pivot_.y)};
  // A Transform moved since the last layout (a tween, a new parent) keeps where it was put,
  // measured from the anchor point it has now.
  Transform* t = transform();
  // On the first layout the stored anchoredPosition_ wins over whatever the Transform holds.
  if (laidOut_ && t && t->version() != writtenVersion_)
    anchoredPosition_ = Vector2(t->localPosition()) - anchorPoint_;
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  laidOut_ = true;
  WriteLocalPosition();
}

void RectTransform::LayoutAsRoot(Vector2 size) {
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // Assigned without Set, so laying out a root does not itself make the layout due again.
  sizeDelta_ = size;
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
  Transform* t = transform();
  Vector2 local[4] = {{rect_.x, rect_.y},
                      {rect_.x, rect_.y + rect_.height},
                      {rect_.x + rect_.width, rect_.y + rect_.height},
                      {rect_.x + rect_.width, rect_.y}};
  for (int i = 0; i < 4; ++i) out[i] = t ? t->TransformPoint(local[i]) : local[i];
}

Rect RectTransform::ScreenRect() const {
  Vector2 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenCentre() const {
  Rect r = ScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Transform* t = transform();
  // Testing in local space stays exact for a rotated rectangle, where ScreenRect's box would also
  // take in the empty corners.
  Vector2 local = t ? t->InverseTransformPoint(screen) : screen;
  return rect_.Contains(local);
}

RectTransform* RectTransform::parentRect() const {
  Transform* t = transform();
  Transform* p = t ? t->parent() : nullptr;
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (Transform* t = transform(); t; t = t->parent()) {
    // Overwritten on the way up so the outermost canvas wins; an object without a RectTransform
    // ends the walk, but only after its own canvas was considered.
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    if (!t->gameObject()->GetComponent<RectTransform>()) break;
  }
  return found;
}

void RectTransform::ForceUpdate() { UiTree::LayoutChain(this); }

}  // namespace bv
