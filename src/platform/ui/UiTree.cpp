/*
 * Resolves rectangles from the canvas downwards, since a child's rectangle depends on its
 * parent's. LayoutAll recurses through the active children of each drawn canvas, while LayoutChain
 * updates just the ancestors of one element. In both, a parent's group arranges its children
 * before they are laid out, and a child's own group fits its size before LayoutIn uses it.
 */
#include "platform/ui/UiTree.h"

#include <vector>

#include "platform/engine/GameObject.h"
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

void UiTree::LayoutAll() {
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
  for (RectTransform* r = rt; r; r = r->parentRect()) chain.push_back(r);
  if (chain.empty()) return;
  RectTransform* top = chain.back();
  Canvas* canvas = top->GetComponent<Canvas>();
  if (canvas) canvas->ApplyScaler();
  // The chain runs from rt up to the root, so this counts down from the root's child. Three
  // entries visit 1, then 0, and a lone root visits none.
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
