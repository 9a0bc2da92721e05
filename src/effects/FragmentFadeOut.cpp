/*
 * Listens for broken-off fragments while enabled and asks each for a timed fade, adding the fade
 * component where it is missing.
 */
#include "effects/FragmentFadeOut.h"

#include "effects/FadeAndDestroyObjects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/kits/DestructibleSprites.h"

BV_COMPONENT(FragmentFadeOut);

void FragmentFadeOut::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("fadeSeconds", fadeSeconds);
}

void FragmentFadeOut::OnEnable() {
  bv::DestructibleSprites::SubscribeFragments(this, [this](bv::GameObject* fragment) {
    auto* fade = fragment->GetComponent<FadeAndDestroyObjects>();
    if (!fade) fade = fragment->AddComponent<FadeAndDestroyObjects>();
    fade->FadeInDestroyTime(fadeSeconds);
  });
}

// The callback captures this, so it must not outlive the component's enabled time.
void FragmentFadeOut::OnDisable() { bv::DestructibleSprites::UnsubscribeFragments(this); }
