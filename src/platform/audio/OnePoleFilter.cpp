/*
 * Sets up the filter and turns a cutoff in hertz into its smoothing coefficient.
 */
#include "platform/audio/OnePoleFilter.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace bv {

OnePoleFilter::OnePoleFilter(float sampleRate, float cutoff)
    : sampleRate(sampleRate > 0 ? sampleRate : 44100.0f) {
  SetCutoff(cutoff);
}

void OnePoleFilter::SetCutoff(float hz) {
  float nyquist = sampleRate * 0.5f;
  hz = Mathf::Clamp(hz, 1.0f, nyquist);
  // The clamp above keeps this between 0 and about 0.957, so the state moves towards the input
  // without overshooting.
  coefficient = 1.0f - std::exp(-2.0f * Mathf::PI * hz / sampleRate);
}

}  // namespace bv
