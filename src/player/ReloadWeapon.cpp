/*
 * Times a reload: Fire arms the timer and schedules the sound, then Update fills the ring until
 * the time is up and empties it. IsFire is true again from that moment.
 */
#include "player/ReloadWeapon.h"

#include "platform/audio/AudioKit.h"
#include "platform/audio/ClipNames.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiImage.h"

BV_COMPONENT(ReloadWeapon);

void ReloadWeapon::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("circleReload", circleReload);
}

void ReloadWeapon::Awake() {
  Instanse = this;
  if (!circleReload) circleReload = gameObject();
}

void ReloadWeapon::Fire(float timeReload) {
  startTimers = true;
  // Fill per second: a 4 second reload gives 0.25, so the ring is full just before the 4.03 second
  // end.
  fillAmountCoefisient = timeReload > 0 ? 1 / timeReload : 0;
  reloadTime = timeReload + inaccuracy;
  bv::AudioKit& kit = bv::AudioKit::Instance();
  // With a 4 second reload, a 1 second clip gets a delay of 3.03 seconds and so ends with it.
  kit.PlayClip(bv::ClipNames::Reload,
               timeReload + inaccuracy - kit.ClipLength(bv::ClipNames::Reload));
}

void ReloadWeapon::Update() {
  if (!startTimers) return;
  timers += bv::Time::deltaTime();
  bv::UiImage* ring = circleReload ? circleReload->GetComponent<bv::UiImage>() : nullptr;
  if (reloadTime <= timers) {
    startTimers = false;
    reloadTime = 0;
    timers = 0;
    if (ring) ring->SetFillAmount(0);
  } else if (ring) {
    ring->SetFillAmount(ring->fillAmount + fillAmountCoefisient * bv::Time::deltaTime());
  }
}
