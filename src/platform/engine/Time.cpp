/*
 * Zeroes the clocks and restores scale 1, leaving fixedDeltaTime_ and timeScaleWrites_ as they
 * are.
 */
#include "platform/engine/Time.h"

namespace bv {

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0;
  time_ = realTime_ = fixedTime_ = 0;
  frameCount_ = 0;
  timeScale_ = 1;
  inFixedStep_ = false;
}

}  // namespace bv
