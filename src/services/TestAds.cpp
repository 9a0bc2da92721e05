/*
 * Binds each button that is set to a static Interstitial call; the handlers capture nothing, so
 * they don't rely on this object.
 */
#include "services/TestAds.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "services/Interstitial.h"

BV_COMPONENT(TestAds);

void TestAds::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("Inter", Inter);
  v("Reward", Reward);
}

void TestAds::Start() {
  if (Inter) Inter->onClick.AddListener([] { Interstitial::ShowInterstitial(); });
  if (Reward) Reward->onClick.AddListener([] { Interstitial::ShowRewardedVideo(); });
}
