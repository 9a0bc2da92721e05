/*
 * Builds the two envelope kinds and runs the stage machine behind them. The factories turn times
 * in seconds into per-sample steps and factors, so Step only adds or multiplies. Stages only move
 * forward, at most one change per call; the exponential kind goes from Decay straight to Done,
 * skipping Sustain and Release.
 */
#include "platform/audio/Envelope.h"

#include <cmath>

namespace bv {

namespace {
int Samples(float sampleRate, float seconds) {
  return seconds > 0 ? static_cast<int>(seconds * sampleRate + 0.5f) : 0;
}
// Per-sample factor that shrinks a distance by 1/1000 (-60 dB) over the given time.
float SixtyDbFactor(float sampleRate, float seconds) {
  int n = Samples(sampleRate, seconds);
  // The n-th root of 0.001, so n multiplications leave 1/1000 of the distance. A time of zero
  // gives 0, which covers the whole distance in one sample.
  return n > 0 ? std::pow(0.001f, 1.0f / static_cast<float>(n)) : 0.0f;
}
}  // namespace

Envelope Envelope::Adsr(float sampleRate, float attack, float decay, float sustain, float hold,
                        float release) {
  Envelope e;
  int a = Samples(sampleRate, attack);
  e.attackStep = a > 0 ? 1.0f / static_cast<float>(a) : 1.0f;
  e.decayFactor = SixtyDbFactor(sampleRate, decay);
  e.sustain = sustain < 0 ? 0 : (sustain > 1 ? 1 : sustain);
  e.holdSamples = Samples(sampleRate, hold);
  e.releaseFactor = SixtyDbFactor(sampleRate, release);
  return e;
}

Envelope Envelope::Exponential(float sampleRate, float attack, float tau) {
  Envelope e;
  int a = Samples(sampleRate, attack);
  e.attackStep = a > 0 ? 1.0f / static_cast<float>(a) : 1.0f;
  int n = Samples(sampleRate, tau);
  e.decayFactor = n > 0 ? std::exp(-1.0f / static_cast<float>(n)) : 0.0f;
  e.exponentialTail = true;
  return e;
}

float Envelope::Step() {
  float out = level;
  switch (stage) {
    case Stage::Attack:
      level += attackStep;
      if (level >= 1.0f) {
        level = 1.0f;
        stage = Stage::Decay;
      }
      // Output is taken after the step, so an attack of zero length starts at full level.
      out = level;
      break;
    case Stage::Decay:
      if (exponentialTail) {
        level *= decayFactor;
        if (level < 1e-5f) stage = Stage::Done;
        break;
      }
      level = sustain + (level - sustain) * decayFactor;
      // The distance shrinks by a ratio and would take very long to vanish, so the last 1e-4 is
      // snapped.
      if (level - sustain < 1e-4f) {
        level = sustain;
        stage = Stage::Sustain;
      }
      break;
    case Stage::Sustain:
      if (holdSamples-- <= 0) stage = Stage::Release;
      break;
    case Stage::Release:
      level *= releaseFactor;
      if (level < 1e-5f) stage = Stage::Done;
      break;
    case Stage::Done:
      level = 0.0f;
      out = 0.0f;
      break;
  }
  return out;
}

}  // namespace bv
