/*
 * Moves the tank list sideways in one jump, so that a given entry lands at a fixed place. SnapTo
 * measures the content panel and the entry in the scroll view's own space and places the panel by
 * the difference.
 */
#include "garage/ScrollAutoSellected.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

BV_COMPONENT(ScrollAutoSellected);

void ScrollAutoSellected::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("scrollRect", scrollRect);
  v("contentPanel", contentPanel);
}

// Registered on creation too: the list's entries ask for it on their first frame, which may
// come before this one's.
void ScrollAutoSellected::Awake() { Instance = this; }

void ScrollAutoSellected::Start() { Instance = this; }

void ScrollAutoSellected::SnapTo(bv::RectTransform* target) {
  if (!scrollRect || !contentPanel || !target) return;
  // Positions are read just below, so pending layout has to be applied first.
  bv::Canvas::ForceUpdateCanvases();
  bv::Transform* view = scrollRect->transform();
  auto inView = [view](bv::Transform* t) {
    const bv::Vector3 p = t->position();
    return view->InverseTransformPoint(bv::Vector2{p.x, p.y}).x;
  };
  const float a = inView(contentPanel->transform());
  const float b = inView(target->transform());
  // A running tween or leftover scroll movement would carry the panel away from where it is put.
  bv::Tween::KillTweensOf(contentPanel.Get());
  scrollRect->StopMovement();
  // A panel at 0 and an entry at 500 give x = 0 - 500 + 100 = -400.
  contentPanel->SetAnchoredPosition({a - b + 100, -30});
}
