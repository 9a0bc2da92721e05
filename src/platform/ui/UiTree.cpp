/*
 * Computes the rectangles of the interface from the top down, since a child is placed inside its
 * parent's finished rectangle. A full pass covers the drawn canvases and is skipped while the
 * scene change count and a hash of the screen and canvas scales stay the same. LayoutChain
 * refreshes just the ancestors of one rectangle, without touching that record.
 */
#include "platform/ui/UiTree.h"

#include <cstring>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneChanges.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace bv {

namespace {
LayoutGroup* ActiveGroup(GameObject* go) {
  auto* g = go->GetComponent<LayoutGroup>();
  return g && g->enabled() ? g : nullptr;
}
}  // namespace

// Expects parent to be laid out already. Its group arranges the children before they are resolved,
// and each child fits its own size before LayoutIn uses it. Inactive children and those without a
// RectTransform are left out with their subtrees.
void UiTree::LayoutChildren(RectTransform* parent) {
  GameObject* go = parent->gameObject();
  if (LayoutGroup* g = ActiveGroup(go)) g->Arrange(*parent);
  Rect r = parent->rect();
  Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* cgo = t->GetChild(i)->gameObject();
    if (!cgo->activeSelf()) continue;
    auto* crt = cgo->GetComponent<RectTransform>();
    if (!crt) continue;
    if (LayoutGroup* g = ActiveGroup(cgo)) g->FitSize(*crt);
    crt->LayoutIn(r);
    LayoutChildren(crt);
  }
}

namespace {
struct LaidOut {
  uint64_t passes = 0;
  bool valid = false;
  uint64_t changes = 0;  // the count when the last pass began
  uint64_t canvases = 0;
};
LaidOut& Last() {
  static LaidOut last;
  return last;
}

// The screen and every drawn canvas's scale, which live outside the scene change count.
uint64_t CanvasKey() {
  // Width fills the upper 32 bits and height the lower, so 800x600 and 600x800 give different
  // keys.
  uint64_t h = (uint64_t(uint32_t(Screen::width())) << 32) ^ uint32_t(Screen::height());
  for (Canvas* c : Canvas::All()) {
    float s = c->scaleFactor();
    uint32_t bits;
    // Copies the float's bits, so even the smallest change of scale alters the key.
    std::memcpy(&bits, &s, sizeof bits);
    h = (h ^ (reinterpret_cast<uintptr_t>(c) + bits)) * 0x9E3779B97F4A7C15ull;
  }
  return h ^ Canvas::All().size();
}
}  // namespace

uint64_t UiTree::Passes() { return Last().passes; }

void UiTree::LayoutAllIfChanged() {
  LaidOut& last = Last();
  if (last.valid && last.changes == SceneChanges::Count() && last.canvases == CanvasKey()) return;
  LayoutAll();
}

void UiTree::LayoutAll() {
  LaidOut& last = Last();
  // Taken before the pass: a pass that moved something (a nested group that fits its
  // content) is followed by another, as it settles.
  last.changes = SceneChanges::Count();
  // Also read before ApplyScaler runs below, so a scale that changes during this pass brings on
  // another.
  last.canvases = CanvasKey();
  last.valid = true;
  ++last.passes;
  const auto& all = Canvas::All();
  for (size_t i = 0; i < all.size(); ++i) {
    Canvas* c = all[i];
    if (!c->IsDrawn()) continue;
    c->ApplyScaler();
    LayoutChildren(c->GetComponent<RectTransform>());
  }
}

void UiTree::LayoutChain(RectTransform* rt) {
  std::vector<RectTransform*> chain;
  // Collected from rt upwards, so the root is last.
  for (RectTransform* r = rt; r; r = r->parentRect()) chain.push_back(r);
  if (chain.empty()) return;
  RectTransform* top = chain.back();
  Canvas* canvas = top->GetComponent<Canvas>();
  if (canvas) canvas->ApplyScaler();
  // Runs from just below the root down to rt. With the chain {rt, panel, root}, i is 1 (panel in
  // root), then 0 (rt in panel); a lone root skips the loop.
  for (size_t i = chain.size() - 1; i-- > 0;) {
    RectTransform* parent = chain[i + 1];
    RectTransform* r = chain[i];
    if (LayoutGroup* g = ActiveGroup(parent->gameObject())) g->Arrange(*parent);
    if (LayoutGroup* g = ActiveGroup(r->gameObject())) g->FitSize(*r);
    r->LayoutIn(parent->rect());
  }
  // Whatever rt arranges itself is current too.
  if (LayoutGroup* g = ActiveGroup(rt->gameObject())) g->Arrange(*rt);
}

}  // namespace bv
