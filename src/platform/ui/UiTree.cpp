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
  for (Transform* child : go->transform()->children()) {
    GameObject* cgo = child->gameObject();
    if (!cgo->activeSelf()) continue;
    auto* crt = cgo->GetComponent<RectTransform>();
    if (!crt) continue;
    if (LayoutGroup* g = ActiveGroup(cgo)) g->FitSize(*crt);
    crt->LayoutIn(r);
    LayoutChildren(crt);
  }
}

void UiTree::LayoutAll() {
  for (Canvas* c : Canvas::DrawOrder()) {
    c->ApplyScaler();
    auto* rt = c->GetComponent<RectTransform>();
    LayoutChildren(rt);
  }
}

void UiTree::LayoutChain(RectTransform* rt) {
  std::vector<RectTransform*> chain;
  for (RectTransform* r = rt; r; r = r->parentRect()) chain.push_back(r);
  if (chain.empty()) return;
  RectTransform* top = chain.back();
  Canvas* canvas = top->GetComponent<Canvas>();
  if (canvas) canvas->ApplyScaler();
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

void UiTree::WalkObject(GameObject* go, const Visitor& visitor) {
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) return;
  if (visitor.enter && !visitor.enter(go, rt)) return;
  for (Transform* child : go->transform()->children()) {
    GameObject* cgo = child->gameObject();
    if (cgo->activeSelf()) WalkObject(cgo, visitor);
  }
  if (visitor.leave) visitor.leave(go, rt);
}

void UiTree::Walk(const Visitor& visitor) {
  for (Canvas* c : Canvas::DrawOrder()) WalkObject(c->gameObject(), visitor);
}

}  // namespace bv
