/*
 * Keeps one remembered button as the controller's focus, moves it with the d-pad, presses it with
 * A and draws a ring around it. Process() changes the focus, Next() picks the new button by
 * scoring the candidates, and DrawHighlight() only reads it. Whether the remembered button can
 * still be reached is tested again at each use, because panels may have opened or closed since it
 * was chosen.
 */
#include "platform/ui/PadFocus.h"

#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiTree.h"

namespace bv {

namespace {
Ref<Button>& Current() {
  static Ref<Button> focused;
  return focused;
}

// The object itself counts as within its ancestor; a null object is within nothing.
bool IsWithin(GameObject* go, GameObject* ancestor) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == ancestor) return true;
  return false;
}

// Reachable() casts a ray for each active button it gets that far with, so this list is costly and
// is built only when the focus has to move.
std::vector<Button*> Candidates() {
  std::vector<Button*> out;
  auto enter = [&out](GameObject* go, RectTransform*) {
    if (auto* b = go->GetComponent<Button>(); b && PadFocus::Reachable(b)) out.push_back(b);
    return true;
  };
  auto leave = [](GameObject*, RectTransform*) {};
  Canvas::SortByOrder();
  for (Canvas* c : Canvas::All())
    if (c->IsDrawn()) UiTree::WalkObject(c->gameObject(), enter, leave);
  return out;
}

Vector2 CentreOf(Button* b) {
  auto* rt = b->gameObject()->GetComponent<RectTransform>();
  return rt ? rt->ScreenCentre() : Vector2();
}
}  // namespace

bool PadFocus::Reachable(Button* b) {
  if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return false;
  auto* rt = b->gameObject()->GetComponent<RectTransform>();
  if (!rt) return false;
  Rect r = rt->ScreenRect();
  if (r.width <= 0 || r.height <= 0) return false;
  std::vector<RaycastResult> hits = EventSystem::RaycastAll(rt->ScreenCentre());
  // The top hit may be a label or icon inside the button, so its parents are searched too. A hit
  // on something outside the button means that it is covered.
  return !hits.empty() && IsWithin(hits.front().gameObject, b->gameObject());
}

// A covered button reads as no focus but stays remembered: if the panel over it closes before
// another move or Clear(), the focus is back on it.
Button* PadFocus::Focused() {
  Button* b = Current().Get();
  return b && Reachable(b) ? b : nullptr;
}

void PadFocus::Clear() { Current() = nullptr; }

Button* PadFocus::Next(Button* from, Vector2 direction) {
  std::vector<Button*> all = Candidates();
  Button* best = nullptr;
  float bestScore = 1e30f;
  // Without a start, the button nearest the screen's centre wins; on equal distance the first one
  // found stays.
  if (!from) {
    Vector2 centre(static_cast<float>(Screen::width()) / 2,
                   static_cast<float>(Screen::height()) / 2);
    for (Button* b : all) {
      float d = (CentreOf(b) - centre).magnitude();
      if (d < bestScore) bestScore = d, best = b;
    }
    return best;
  }
  const Vector2 at = CentreOf(from);
  for (Button* b : all) {
    if (b == from) continue;
    Vector2 d = CentreOf(b) - at;
    float along = d.x * direction.x + d.y * direction.y;
    // Drops buttons behind, level with or within a pixel of the start along the pressed direction.
    if (along <= 1) continue;
    float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Straight ahead beats a little nearer but far to the side.
    float score = along + 2 * across;
    // Pressing right, a button at offset (100, 0) scores 100 and one at (60, 30) scores 60 + 2 *
    // 30 = 120, so the first wins.
    if (score < bestScore) bestScore = score, best = b;
  }
  return best;
}

void PadFocus::Process() {
  // Clearing here also keeps A from pressing a menu button during a battle; afterwards the d-pad
  // starts from the screen's centre again.
  if (battleInPlay || !Input::padConnected()) {
    Clear();
    return;
  }
  struct Move {
    PadButton button;
    Vector2 direction;
  };
  const Move moves[] = {{PadButton::DpadUp, {0, 1}},
                        {PadButton::DpadDown, {0, -1}},
                        {PadButton::DpadLeft, {-1, 0}},
                        {PadButton::DpadRight, {1, 0}}};
  for (const Move& m : moves) {
    if (!Input::GetPadButtonDown(m.button)) continue;
    Button* from = Focused();
    // The first press only shows where the focus is.
    Button* to = from ? Next(from, m.direction) : Next(nullptr, m.direction);
    if (to) Current() = to;
  }
  // Comes after the moves, so A pressed in the same frame as a direction acts on the newly focused
  // button.
  if (Input::GetPadButtonDown(PadButton::A)) {
    if (Button* b = Focused()) b->Press();
  }
}

void PadFocus::DrawHighlight(UiPainter& p) {
  Button* b = Focused();
  if (!b) return;
  auto* rt = b->gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = p.ToDevice(rt->ScreenRect());
  const float grow = p.Length(10);
  r = {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
  // At 30% of the shorter side the corner arcs cannot overlap.
  const float radius = std::min(r.width, r.height) * 0.3f;
  std::vector<Vector2> ring;
  const Vector2 corners[4] = {{r.x + r.width - radius, r.y + radius},
                              {r.x + radius, r.y + radius},
                              {r.x + radius, r.y + r.height - radius},
                              {r.x + r.width - radius, r.y + r.height - radius}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= 6; ++i) {
      // Each corner covers 90 degrees in steps of 15, seven points, so the ring has 28.
      float a = (static_cast<float>(c) * 90 + static_cast<float>(i) * 15) * Mathf::Deg2Rad;
      // Device y points down: start top-right and go round anticlockwise on screen.
      ring.push_back({corners[c].x + std::cos(a) * radius, corners[c].y - std::sin(a) * radius});
    }
  RenderDevice& d = p.device();
  // The wide translucent stroke goes first, as a glow under the narrow opaque one.
  d.StrokePolyline(ring, p.Length(14), Color(1, 0.85f, 0.2f, 0.35f), LineCap::Butt, true);
  d.StrokePolyline(ring, p.Length(6), Color(1, 0.92f, 0.35f, 1), LineCap::Butt, true);
}

}  // namespace bv
