/*
 * Works out the glide's per-sample factor once, so Next only has to multiply.
 */
#include "platform/audio/PitchSweep.h"

#include <cmath>

namespace bv {

PitchSweep::PitchSweep(float sampleRate, float fromHz, float toHz, float seconds)
    : frequency(fromHz > 0 ? fromHz : 1.0f), target(toHz > 0 ? toHz : 1.0f) {
  remaining = seconds > 0 ? static_cast<int>(seconds * sampleRate) : 0;
  // The remaining-th root of the ratio: 110 to 440 Hz in 2 samples gives factor 2.
  if (remaining > 0) factor = std::pow(target / frequency, 1.0f / static_cast<float>(remaining));
}

}  // namespace bv
