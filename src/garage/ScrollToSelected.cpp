/*
 * Glides the scroll view's content sideways towards a given button by tweening its left and right
 * edges together.
 */
#include "garage/ScrollToSelected.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

BV_COMPONENT(ScrollToSelected);

void ScrollToSelected::Awake() { Instance = this; }

void ScrollToSelected::ChangePosition(bv::RectTransform* rt) {
  scroll = GetComponent<bv::ScrollRect>();
  if (!scroll || !scroll->content || !rt) return;
  bv::RectTransform* content = scroll->content.Get();
  // A second call replaces the glide in progress instead of running beside it.
  bv::Tween::KillTweensOf(content);
  // Both tweens reuse these y values, so the height stays as it was.
  const bv::Vector2 lowerLeft = content->offsetMin();
  const bv::Vector2 upperRight = content->offsetMax();
  const float x = rt->offsetMin().x;
  // The tweens outlive this call, so their getters and setters check that the content still
  // exists.
  bv::Ref<bv::RectTransform> c = content;
  bv::Tween::To<bv::Vector2>(
      content, [c] { return c ? c->offsetMin() : bv::Vector2{}; },
      [c](bv::Vector2 v) {
        if (c) c->SetOffsetMin(v);
      },
      bv::Vector2{-std::fabs(x - 100), lowerLeft.y}, 2)
      .SetDelay(0.3f);
  // Same delay and duration as the left edge. For x = 500 and offsets starting at 0, both edges
  // end at -400, so the width is kept.
  bv::Tween::To<bv::Vector2>(
      content, [c] { return c ? c->offsetMax() : bv::Vector2{}; },
      [c](bv::Vector2 v) {
        if (c) c->SetOffsetMax(v);
      },
      bv::Vector2{upperRight.x - std::fabs(x) + 100, upperRight.y}, 2)
      .SetDelay(0.3f);
}
