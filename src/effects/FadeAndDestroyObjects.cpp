/*
 * Removes an object after a delay and, for small ones, runs a coroutine that lowers the sprite's
 * alpha frame by frame until then. The size test reads the collider on the first child, so without
 * that child or collider no fade starts.
 */
#include "effects/FadeAndDestroyObjects.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/kits/DestructibleSprite.h"
#include "platform/physics/Collider2D.h"

BV_COMPONENT(FadeAndDestroyObjects);

namespace {
constexpr float kSmallSide = 2;

void SetAlpha(bv::GameObject* go, float alpha) {
  if (auto* sprite = go->GetComponent<bv::DestructibleSprite>())
    sprite->Tint(bv::Color(1, 1, 1, alpha));
}
}  // namespace

void FadeAndDestroyObjects::DestroyToTime(float t) { bv::Destroy(gameObject(), t); }

void FadeAndDestroyObjects::FadeInDestroyTime(float t) {
  bv::Transform* me = transform();
  if (me->childCount() == 0) return;
  auto* outline = me->GetChild(0)->gameObject()->GetComponent<bv::Collider2D>();
  if (!outline) return;
  const bv::Vector2 size = outline->bounds().size();
  // Both sides must fit: 2 by 2 fades, 1 by 3 stays.
  if (size.x <= kSmallSide && size.y <= kSmallSide) StartCoroutine(FadeImage(true, t));
}

bv::Routine FadeAndDestroyObjects::FadeImage(bool fadeAway, float t) {
  if (fadeAway) {
    bv::Destroy(gameObject(), t);
    // With t = 3 the piece looks solid for two seconds and fades during the third.
    for (float a = t; a >= 0; a -= bv::Time::deltaTime()) {
      SetAlpha(gameObject(), a);
      co_await bv::NextFrame();
    }
  } else {
    for (float a = 0; a <= t; a += bv::Time::deltaTime()) {
      SetAlpha(gameObject(), a);
      co_await bv::NextFrame();
    }
  }
}
