/*
 * Counts an object's age up to its limit, dimming its sprites near the end and then destroying it.
 */
#include "platform/kits/Lifetime.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace bv {

BV_COMPONENT(Lifetime);

void Lifetime::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("seconds", seconds);
  v("fadeSeconds", fadeSeconds);
}

void Lifetime::Expire(float within) {
  within = std::max(within, 0.0f);
  // Can only shorten a life. At age 2 of 10 seconds, Expire(1) sets seconds to 3 and the fade to
  // at most 1.
  if (age_ + within >= seconds) return;
  seconds = age_ + within;
  fadeSeconds = std::min(fadeSeconds > 0 ? fadeSeconds : within, within);
}

void Lifetime::Start() {
  for (SpriteRenderer* r : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) {
    // Both lists grow together, so index i pairs a sprite with its starting alpha.
    sprites.emplace_back(r);
    baseAlpha.push_back(r->color.a);
  }
}

void Lifetime::Update() {
  age_ += Time::deltaTime();
  float left = seconds - age_;
  if (left <= 0) {
    Destroy(gameObject());
    return;
  }
  if (fadeSeconds > 0 && left < fadeSeconds) Fade(left / fadeSeconds);
}

// Scales the stored alpha, not the current one, so repeated calls don't compound.
void Lifetime::Fade(float factor) {
  for (std::size_t i = 0; i < sprites.size(); ++i)
    if (SpriteRenderer* r = sprites[i]) r->color.a = baseAlpha[i] * factor;
}

}  // namespace bv
