/*
 * Renders drums one sample at a time: a hit sets a level, and each later sample multiplies it by a
 * fixed decay factor until the sound is too quiet to compute. The factors come from the
 * constructor's sample rate, so frames must be played at that rate for the timing to hold.
 */
#include "platform/audio/DrumKit.h"

#include <cmath>

namespace bv {

namespace {
// Per-sample factor reaching 1/e after tau seconds.
float Tau(float sampleRate, float tau) { return std::exp(-1.0f / (tau * sampleRate)); }
}  // namespace

DrumKit::DrumKit(float sampleRate, uint32_t seed)
    : noise(seed),
      kickOsc(Oscillator::Shape::Sine, sampleRate, 50.0f),
      snareOsc(Oscillator::Shape::Triangle, sampleRate, 185.0f),
      snareFilter(BiquadFilter::Type::BandPass, sampleRate, 1800.0f, 0.7f),
      hatFilter(BiquadFilter::Type::HighPass, sampleRate, 7000.0f, 0.7f) {
  kickDecay = Tau(sampleRate, 0.14f);
  kickPitchFactor = Tau(sampleRate, 0.03f);
  snareDecay = Tau(sampleRate, 0.07f);
  snareToneDecay = Tau(sampleRate, 0.04f);
  hatClosedDecay = Tau(sampleRate, 0.015f);
  hatOpenDecay = Tau(sampleRate, 0.09f);
}

void DrumKit::Kick(float velocity) {
  // Only level and pitch restart; the oscillator keeps its phase.
  kickLevel = velocity;
  kickPitch = 1.0f;
}

void DrumKit::Snare(float velocity) {
  snareLevel = velocity;
  snareToneLevel = velocity * 0.6f;
}

void DrumKit::Hat(bool open, float velocity) {
  hatLevel = velocity;
  // Open and closed hits share one level and decay, so a closed hit cuts a ringing open one short.
  hatDecay = open ? hatOpenDecay : hatClosedDecay;
}

DrumKit::Frame DrumKit::Next() {
  Frame f;
  float w = noise.White();
  if (kickLevel > 1e-4f) {
    // Falls from about 160 Hz to 48 Hz: the click of the beater, then the body.
    kickOsc.SetFrequency(48.0f + 110.0f * kickPitch);
    f.center += kickOsc.Next() * kickLevel;
    kickLevel *= kickDecay;
    // After 0.03 s the pitch factor is about 0.37, which puts the kick near 88 Hz.
    kickPitch *= kickPitchFactor;
  }
  if (snareLevel > 1e-4f) {
    f.center += snareFilter.Process(w) * snareLevel * 1.4f + snareOsc.Next() * snareToneLevel;
    snareLevel *= snareDecay;
    snareToneLevel *= snareToneDecay;
  }
  if (hatLevel > 1e-4f) {
    f.hat = hatFilter.Process(w) * hatLevel * 0.5f;
    hatLevel *= hatDecay;
  }
  return f;
}

}  // namespace bv
