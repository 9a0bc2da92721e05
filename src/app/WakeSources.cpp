/*
 * Polls touch, advert and tween state afresh on each call, stopping at the first active source.
 */
#include "app/WakeSources.h"

#include "platform/input/Input.h"
#include "platform/sdk/AdvertSide.h"
#include "platform/tween/TweenSystem.h"

namespace bv {

bool WakeSources::AnyActive() {
  if (Input::touchCount() > 0) return true;
  // Current() can be null, hence the check before IsShowing().
  if (AdvertSide* side = AdvertSide::Current(); side && side->IsShowing()) return true;
  return TweenSystem::Get().ActiveCount() > 0;
}

}  // namespace bv
