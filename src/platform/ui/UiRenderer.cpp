/*
 * Draws one frame of the interface on the device. The layout is brought up to date first, then
 * each drawn canvas is walked with two callbacks: enter pushes an object's alpha, scale and clip
 * and draws its graphics, and leave undoes them once the children are done. A stack of flag words,
 * one per entered object, tells leave what enter pushed, so the painter's stacks stay balanced.
 */
#include "platform/ui/UiRenderer.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PadFocus.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiOverlay.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiTree.h"

namespace bv {

namespace {
// Bits, so one word can record several pushes: a faded, pressed object without a mask stores 1 | 2
// = 3.
enum Pushed : unsigned { kAlpha = 1, kScale = 2, kClip = 4 };
}

void UiRenderer::Draw(RenderDevice& device) {
  UiTree::LayoutAllIfChanged();
  UiPainter p(device);
  float dt = Time::unscaledDeltaTime();
  // Kept between frames so drawing a steady interface allocates nothing.
  static std::vector<unsigned> pushed;
  // Empties the stack but keeps its capacity for this frame.
  pushed.clear();

  auto enter = [&](GameObject* go, RectTransform* rt) {
    auto* group = go->GetComponent<CanvasGroup>();
    bool faded = group && group->enabled();
    // Refusing here skips the whole subtree. No leave follows a refused enter, so this has to come
    // before the first push.
    if (faded && group->alpha <= 0) return false;
    unsigned flags = 0;
    if (faded) {
      p.PushAlpha(group->alpha);
      flags |= kAlpha;
    }
    if (auto* s = go->GetComponent<Selectable>(); s && s->enabled()) {
      float k = s->RefreshVisuals(dt);
      if (k != 1) {
        p.PushScale(rt->ScreenCentre(), k);
        flags |= kScale;
      }
    }
    go->ForEachComponent<Graphic>([&](Graphic* g, Component*) {
      if (g->enabled()) g->Draw(p, *rt);
    });
    // The mask clips the children, not the object's own frame.
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) {
      p.PushClip(rt->ScreenRect());
      flags |= kClip;
    }
    pushed.push_back(flags);
    return true;
  };
  auto leave = [&](GameObject* go, RectTransform* rt) {
    unsigned flags = pushed.empty() ? 0 : pushed.back();
    if (!pushed.empty()) pushed.pop_back();
    // The clip goes first, so an overlay is not cut by its own object's mask, yet it still shares
    // the object's scale and alpha, which are popped after it.
    if (flags & kClip) p.PopClip();
    go->ForEachComponent<UiOverlay>([&](UiOverlay* o, Component* c) {
      auto* b = dynamic_cast<Behaviour*>(c);
      if (!b || b->enabled()) o->DrawOverlay(p, *rt);
    });
    if (flags & kScale) p.PopScale();
    if (flags & kAlpha) p.PopAlpha();
  };

  Canvas::SortByOrder();
  const auto& all = Canvas::All();
  for (size_t i = 0; i < all.size(); ++i) {
    Canvas* canvas = all[i];
    if (!canvas->IsDrawn()) continue;
    p.SetCanvasScale(canvas->scaleFactor());
    UiTree::WalkObject(canvas->gameObject(), enter, leave);
  }
  // Drawn after the last canvas, so the highlight lies over them all.
  PadFocus::DrawHighlight(p);
}

}  // namespace bv
