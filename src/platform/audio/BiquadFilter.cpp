/*
 * Computes the coefficients that the per-sample filter runs on, from a type, a cutoff and a q.
 */
#include "platform/audio/BiquadFilter.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace bv {

BiquadFilter::BiquadFilter(Type type, float sampleRate, float cutoff, float q)
    : type(type), sampleRate(sampleRate > 0 ? sampleRate : 44100.0f), q(q) {
  Set(type, cutoff, q);
}

void BiquadFilter::Set(Type newType, float cutoff, float newQ) {
  type = newType;
  // q divides alpha below, so the floor keeps it off zero; a NaN fails the comparison and gets the
  // floor too.
  q = newQ > 0.05f ? newQ : 0.05f;
  // Stay clear of 0 Hz and Nyquist where the design degenerates.
  cutoff = Mathf::Clamp(cutoff, 5.0f, sampleRate * 0.49f);
  float w = 2.0f * Mathf::PI * cutoff / sampleRate;
  float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
  float a0 = 1.0f + alpha;
  float n0 = 0, n1 = 0, n2 = 0;
  switch (type) {
    case Type::LowPass:
      n0 = (1.0f - cw) * 0.5f;
      n1 = 1.0f - cw;
      n2 = n0;
      break;
    case Type::HighPass:
      n0 = (1.0f + cw) * 0.5f;
      n1 = -(1.0f + cw);
      n2 = n0;
      break;
    case Type::BandPass:
      // Using alpha here makes the gain 1 at the cutoff whatever q is; q changes only the width.
      n0 = alpha;
      n1 = 0.0f;
      n2 = -alpha;
      break;
  }
  // Dividing by a0 now spares the division on each sample.
  b0 = n0 / a0;
  b1 = n1 / a0;
  b2 = n2 / a0;
  a1 = -2.0f * cw / a0;
  a2 = (1.0f - alpha) / a0;
}

}  // namespace bv
