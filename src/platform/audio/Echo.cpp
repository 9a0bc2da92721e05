/*
 * Sizes the delay line to at least one sample, because Process reads it without checking for
 * empty.
 */
#include "platform/audio/Echo.h"

#include "platform/engine/Math.h"

namespace bv {

Echo::Echo(float sampleRate, float delaySeconds, float feedback, float mix)
    : feedback(Mathf::Clamp(feedback, 0.0f, 0.95f)), mix(mix) {
  size_t n = delaySeconds > 0 ? static_cast<size_t>(delaySeconds * sampleRate) : 1;
  line.assign(n > 0 ? n : 1, 0.0f);
}

}  // namespace bv
