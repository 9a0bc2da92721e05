/*
 * Constructs an oscillator, replacing a non-positive sample rate with 44100 and wrapping the start
 * phase.
 */
#include "platform/audio/Oscillator.h"

namespace bv {

Oscillator::Oscillator(Shape shape, float sampleRate, float frequency, float phase)
    : shape(shape), sampleRate(sampleRate > 0 ? sampleRate : 44100.0f), phase(phase) {
  SetFrequency(frequency);
  ResetPhase(phase);
}

}  // namespace bv
