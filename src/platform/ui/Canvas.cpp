/*
 * Keeps the list of attached canvases and fits each one to the screen. OnAttach and OnDetach
 * maintain the list and SortByOrder orders it in place. ApplyScaler takes the scale from
 * scaleFactor, writes it to the transform and hands the rectangle its size in canvas units.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTree.h"

namespace bv {

BV_COMPONENT(Canvas);

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

void Canvas::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("sortingOrder", sortingOrder);
  v("scaleMode", scaleMode);
  v("referenceResolution", referenceResolution);
  v("matchWidthOrHeight", matchWidthOrHeight);
  v("expand", expand);
  v("constantScale", constantScale);
}

void Canvas::OnAttach() {
  static uint64_t next = 0;
  // Numbers start at 1 and are not reused, so canvases of equal sortingOrder still have a strict
  // order; attaching again takes a new, later number.
  attachIndex_ = ++next;
  Registry().push_back(this);
}

void Canvas::OnDetach() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

float Canvas::scaleFactor() const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1.0f;
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1920.0f;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : 1080.0f;
  // A 3840x1080 screen on a 1920x1080 reference gives lw = 1 and lh = 0. A match of 0.5 then
  // yields 2^0.5, about 1.41, where averaging the plain ratios would yield 1.5; with expand the
  // result is 1.
  float lw = std::log2(static_cast<float>(Screen::width()) / rw);
  float lh = std::log2(static_cast<float>(Screen::height()) / rh);
  if (expand) return std::exp2(std::min(lw, lh));
  return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

bool Canvas::isRootCanvas() const {
  Transform* t = transform();
  // The enabled flag is not looked at, so a disabled canvas above also makes this one nested.
  for (Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
    if (p->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

bool Canvas::IsDrawn() const {
  return isActiveAndEnabled() && isRootCanvas() && GetComponent<RectTransform>();
}

void Canvas::SortByOrder() {
  // Insertion sort in place: the list is nearly always sorted already, and it allocates nothing.
  auto& r = Registry();
  auto before = [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->attachIndex_ < b->attachIndex_;
  };
  for (size_t i = 1; i < r.size(); ++i)
    for (size_t j = i; j > 0 && before(r[j], r[j - 1]); --j) std::swap(r[j], r[j - 1]);
}

void Canvas::ForceUpdateCanvases() { UiTree::LayoutAll(); }

void Canvas::ApplyScaler() {
  auto* rt = GetComponent<RectTransform>();
  Transform* t = transform();
  if (!rt || !t) return;
  float s = scaleFactor();
  Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  Vector2 pivot = rt->pivot();
  // Written only on change, so the transform's version means a real move.
  if (t->localScale() != Vector3(s, s, 1)) t->SetLocalScale({s, s, 1});
  if (t->rotation() != 0) t->SetRotation(0);
  // The transform sits where the pivot falls on the screen: a pivot of (0.5, 0.5) at 1920x1080
  // gives (960, 540). The layout size is divided by the scale, so 3840x2160 at scale 2 is laid out
  // as 1920x1080.
  Vector3 at(screen.x * pivot.x, screen.y * pivot.y, 0);
  if (t->position() != at) t->SetPosition(at);
  rt->LayoutAsRoot(screen / s);
}

}  // namespace bv
