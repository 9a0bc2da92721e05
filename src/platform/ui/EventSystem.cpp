/*
 * Turns the frame's touches and mouse state into pointer callbacks on interface objects. Process
 * feeds each touch through a hit test, then updates hover, press, drag and click state kept per
 * pointer id, and finally drops pointers that are no longer reported. Handlers are found by
 * climbing from the topmost hit object towards the root, and are remembered as references that are
 * checked again before use, because a callback may disable or destroy objects. All state sits in
 * one shared Detail instance, which ResetState empties.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneChanges.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTree.h"

namespace bv {

BV_COMPONENT(EventSystem);

namespace {

// A component that is not a Behaviour has no enabled flag, so an active object is enough for it.
bool Live(Component* c) {
  if (!c || !c->gameObject() || !c->gameObject()->activeInHierarchy()) return false;
  auto* b = dynamic_cast<Behaviour*>(c);
  return !b || b->enabled();
}

// The first live component on the object implementing H.
template <class H>
Component* HandlerOn(GameObject* go) {
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && Live(c.get())) return c.get();
  return nullptr;
}

// The handler on the object or the nearest parent that has one.
template <class H>
Component* FindHandler(GameObject* from) {
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
    if (Component* c = HandlerOn<H>(t->gameObject())) return c;
  return nullptr;
}

// Resolves a stored handler at the moment of use: null when it has gone, was disabled or sits on
// an inactive object since it was stored.
template <class H>
H* As(const Ref<Component>& r) {
  Component* c = r.Get();
  return Live(c) ? dynamic_cast<H*>(c) : nullptr;
}

// Rectangles that don't overlap give size zero, not a negative one: x 0 to 10 against x 20 to 25
// gives x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What one pointer is doing between its press and its release. press, click and drag may be three
// different components, even on different objects, since each is looked up separately.
struct PointerState {
  PointerEventData data;
  Ref<Component> press, click, drag;
  std::vector<Ref<GameObject>> hovered;
  bool seen = false;
};

}  // namespace

struct EventSystem::Detail {
  static Detail& S() {
    static Detail d;
    return d;
  }
  std::map<int, PointerState> pointers;
  Ref<Component> selected;
  // The last hover cast of the resting mouse. What it hits can only change with the scene
  // (see SceneChanges) or the screen, so a mouse that has not moved over a still interface
  // is not cast again.
  struct HoverCast {
    bool valid = false;
    Vector2 at;
    uint64_t changes = 0;
    int width = 0, height = 0;
    Ref<GameObject> top;
  } hoverCast;

  static GameObject* HoverTop(Vector2 p) {
    HoverCast& h = S().hoverCast;
    if (h.valid && h.at.x == p.x && h.at.y == p.y && h.changes == SceneChanges::Count() &&
        h.width == Screen::width() && h.height == Screen::height())
      return h.top.Get();
    GameObject* top = TopAt(p);
    // The change count is read after the cast, so it describes the scene as the cast left it.
    h = {true, p, SceneChanges::Count(), Screen::width(), Screen::height(), top};
    return top;
  }

  static std::vector<GameObject*> Chain(GameObject* top) {
    std::vector<GameObject*> out;
    for (Transform* t = top ? top->transform() : nullptr; t; t = t->parent())
      out.push_back(t->gameObject());
    return out;
  }

  // Sends exit and enter only for the difference between the old and new parent chains. Moving
  // from one button to its sibling exits the first and enters the second, while their shared
  // parent gets neither.
  static void Hover(PointerState& s, GameObject* top) {
    std::vector<GameObject*> now = Chain(top);
    std::vector<Ref<GameObject>> before = s.hovered;
    for (const Ref<GameObject>& old : before) {
      GameObject* go = old.Get();
      if (!go || std::find(now.begin(), now.end(), go) != now.end()) continue;
      for (const auto& c : go->components())
        if (auto* h = dynamic_cast<PointerExitHandler*>(c.get()); h && Live(c.get()))
          h->OnPointerExit(s.data);
    }
    // Chains are stored deepest first, so exits run from child to parent; this reverse walk makes
    // enters run from parent to child.
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
      GameObject* go = *it;
      bool was = std::any_of(before.begin(), before.end(),
                             [go](const Ref<GameObject>& r) { return r.Get() == go; });
      if (was) continue;
      for (const auto& c : go->components())
        if (auto* h = dynamic_cast<PointerEnterHandler*>(c.get()); h && Live(c.get()))
          h->OnPointerEnter(s.data);
    }
    s.hovered.assign(now.begin(), now.end());
  }

  static void Select(Component* c) {
    Detail& d = S();
    if (d.selected.Get() == c) return;
    Ref<Component> old = d.selected;
    // Stored before either callback runs, so a handler that asks for the selection already sees
    // the new one.
    d.selected = c;
    if (auto* h = As<SelectHandler>(old)) h->OnDeselect();
    if (auto* h = As<SelectHandler>(d.selected)) h->OnSelect();
  }

  static void Down(PointerState& s, GameObject* top) {
    PointerEventData& e = s.data;
    e.pressPosition = e.position;
    e.delta = {};
    e.eligibleForClick = true;
    e.dragging = false;
    Component* down = FindHandler<PointerDownHandler>(top);
    Component* click = FindHandler<PointerClickHandler>(top);
    // Pressing where nothing selectable is found passes null, which clears the selection.
    Select(FindHandler<SelectHandler>(top));
    // Without a down handler the click handler stands in, so pointerPress still names the pressed
    // object.
    s.press = down ? down : click;
    s.click = click;
    s.drag = FindHandler<DragHandler>(top);
    e.pointerPress = s.press ? s.press->gameObject() : nullptr;
    e.pointerDrag = nullptr;
    if (auto* h = As<PointerDownHandler>(s.press)) h->OnPointerDown(e);
  }

  // Looks for the up handler on the pressed object only, not on its parents. Clearing press
  // afterwards makes a second call harmless: when a drag has already taken the press, Release
  // sends no further OnPointerUp.
  static void Up(PointerState& s) {
    if (Component* press = s.press.Get())
      if (Component* up = HandlerOn<PointerUpHandler>(press->gameObject()))
        dynamic_cast<PointerUpHandler*>(up)->OnPointerUp(s.data);
    s.press = nullptr;
    s.data.pointerPress = nullptr;
  }

  static void Move(PointerState& s) {
    PointerEventData& e = s.data;
    auto* drag = As<DragHandler>(s.drag);
    if (!drag) return;
    if (!e.dragging) {
      // Scaled by screen height so that a drag takes the same share of any screen: a threshold of
      // 10 becomes 20 at a height of 2160.
      float threshold = dragThreshold * static_cast<float>(Screen::height()) / 1080.0f;
      if (drag->UseDragThreshold() && Vector2::Distance(e.pressPosition, e.position) < threshold)
        return;
      e.dragging = true;
      e.pointerDrag = s.drag->gameObject();
      drag->OnBeginDrag(e);
      // A drag takes the press from a button under it: no click, and the button lets go.
      if (s.press.Get() && s.press->gameObject() != s.drag->gameObject()) {
        Up(s);
        e.eligibleForClick = false;
      }
      // Looked up again because OnBeginDrag or OnPointerUp may have disabled or destroyed the drag
      // handler.
      if (!(drag = As<DragHandler>(s.drag))) return;
    }
    drag->OnDrag(e);
  }

  // The order is up, click, end of drag. A click needs the handler found under the release point
  // to be the one found at the press, so sliding off a button cancels it, while ending on one of
  // its children still counts.
  static void Release(PointerState& s, GameObject* top, bool cancelled) {
    PointerEventData& e = s.data;
    Ref<Component> click = s.click;
    // Decided before Up runs its callback; As then checks again, so a handler disabled by
    // OnPointerUp gets no click.
    bool clicks = !cancelled && e.eligibleForClick && click.Get() &&
                  FindHandler<PointerClickHandler>(top) == click.Get();
    Up(s);
    if (clicks)
      if (auto* h = As<PointerClickHandler>(click)) h->OnPointerClick(e);
    if (e.dragging)
      if (auto* h = As<DragHandler>(s.drag)) h->OnEndDrag(e);
    e.dragging = false;
    e.eligibleForClick = false;
    s.click = nullptr;
    s.drag = nullptr;
    e.pointerDrag = nullptr;
  }

  static GameObject* TopAt(Vector2 p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
  }

  static void Touch(const bv::Touch& t) {
    PointerState& s = S().pointers[t.fingerId];
    s.seen = true;
    s.data.pointerId = t.fingerId;
    // Must come before the position is overwritten, as it needs the previous one.
    s.data.delta = t.position - s.data.position;
    s.data.position = t.position;
    GameObject* top = TopAt(t.position);
    switch (t.phase) {
      case TouchPhase::Began:
        Hover(s, top);
        Down(s, top);
        break;
      case TouchPhase::Moved:
        Hover(s, top);
        Move(s);
        break;
      case TouchPhase::Stationary:
        Hover(s, top);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        Release(s, top, t.phase == TouchPhase::Canceled);
        // Fingers leave the screen; the mouse stays and keeps hovering.
        if (t.fingerId != 0) Hover(s, nullptr);
        break;
    }
  }
};

// Returns the hits front to back: the walk collects them in visiting order and the reversal puts
// the last visited first, which is the one TopAt takes.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) {
  std::vector<RaycastResult> hits;
  struct Clip {
    Rect rect;
    bool on;
  };
  // Kept between casts: a hovering mouse casts every frame. Casts never nest.
  static std::vector<Clip> clips;
  static std::vector<bool> pushed;
  clips.clear();
  pushed.clear();
  auto enter = [&](GameObject* go, RectTransform* rt) {
    // Refuses the object before anything is pushed, so leave must not be called for it or the two
    // stacks would lose step.
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts)
      return false;
    bool mask = false;
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) {
      Rect r = rt->ScreenRect();
      // Nested masks only ever shrink the clip: x 0 to 100 inside x 50 to 200 leaves 50 to 100.
      clips.push_back({clips.empty() ? r : Intersect(clips.back().rect, r), true});
      mask = true;
    }
    pushed.push_back(mask);
    // Outside the clip the object takes no hit, but its entry in pushed is already made, so leave
    // stays balanced.
    if (!clips.empty() && !clips.back().rect.Contains(point)) return true;
    go->ForEachComponent<Graphic>([&](Graphic* g, Component*) {
      if (g->enabled() && g->raycastTarget && g->HitTest(*rt, point)) hits.push_back({go, g});
    });
    return true;
  };
  auto leave = [&](GameObject*, RectTransform*) {
    if (pushed.back()) clips.pop_back();
    pushed.pop_back();
  };
  UiTree::Walk(enter, leave);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

bool EventSystem::IsPointerOverGameObject() {
  int primary = Input::primaryFingerId();
  if (primary >= 0) return IsPointerOverGameObject(primary);
  return Input::mousePresent() && !RaycastAll(Input::mousePosition()).empty();
}

// Id 0 also stands for the resting mouse, which is not in the touch list; another id that isn't
// listed gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
  for (const bv::Touch& t : Input::touches())
    if (t.fingerId == pointerId) return !RaycastAll(t.position).empty();
  if (pointerId == 0 && Input::mousePresent()) return !RaycastAll(Input::mousePosition()).empty();
  return false;
}

GameObject* EventSystem::currentSelectedGameObject() {
  Component* c = Detail::S().selected.Get();
  return c ? c->gameObject() : nullptr;
}

// Looks at the object itself, not its parents. Null, or an object without a live select handler,
// clears the selection.
void EventSystem::SetSelectedGameObject(GameObject* go) {
  Detail::Select(HandlerOn<SelectHandler>(go));
}

void EventSystem::Process() {
  Detail& d = Detail::S();
  for (auto& [id, s] : d.pointers) s.seen = false;
  // A copy: handlers may change anything, the touch list included (it does not, but cheap).
  std::vector<bv::Touch> touches = Input::touches();
  for (const bv::Touch& t : touches) Detail::Touch(t);

  // A held mouse arrives as touch 0 and was handled above; otherwise its hover and wheel are
  // handled here.
  bool mouseHeld = std::any_of(touches.begin(), touches.end(),
                               [](const bv::Touch& t) { return t.fingerId == 0; });
  if (!mouseHeld) {
    PointerState& m = d.pointers[0];
    m.data.pointerId = 0;
    // Keeps the mouse's entry out of the clean-up below, even when no mouse is present.
    m.seen = true;
    if (Input::mousePresent()) {
      Vector2 p = Input::mousePosition();
      m.data.delta = p - m.data.position;
      m.data.position = p;
      GameObject* top = Detail::HoverTop(p);
      Detail::Hover(m, top);
      Vector2 wheel = Input::mouseScrollDelta();
      if (wheel.sqrMagnitude() > 0) {
        m.data.scrollDelta = wheel;
        // The wheel goes to the nearest scroll handler at or above the hit object, so a list
        // scrolls with the pointer over one of its items.
        if (auto* h = dynamic_cast<ScrollHandler*>(FindHandler<ScrollHandler>(top)))
          h->OnScroll(m.data);
        m.data.scrollDelta = {};
      }
    } else {
      Detail::Hover(m, nullptr);
    }
  }
  // Fingers gone from the list (a reset) leave nothing pressed.
  for (auto it = d.pointers.begin(); it != d.pointers.end();) {
    // A finger that ended normally also comes here once it leaves the list. Its Release has
    // already cleared press, click and drag, so no callback is repeated.
    if (!it->second.seen) {
      Detail::Release(it->second, nullptr, true);
      Detail::Hover(it->second, nullptr);
      it = d.pointers.erase(it);
    } else {
      ++it;
    }
  }
}

// Forgets everything silently: no up, exit, end-of-drag or deselect callback is sent. Clearing
// hoverCast forces a new cast for the next hover.
void EventSystem::ResetState() {
  Detail& d = Detail::S();
  d.pointers.clear();
  d.selected = nullptr;
  d.hoverCast = {};
}

}  // namespace bv
