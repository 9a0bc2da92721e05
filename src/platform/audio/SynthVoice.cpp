/*
 * Makes one sample per Next call: the envelope level moves first, then two oscillators are
 * averaged, low-passed and scaled by it. NoteOn sets the pitch and opens the gate but leaves the
 * level to Next, so it carries over between notes.
 */
#include "platform/audio/SynthVoice.h"

#include <cmath>

namespace bv {

namespace {
float Factor(float sampleRate, float seconds) {
  float n = seconds * sampleRate;
  // After n samples the product of these factors is 0.001, or -60 dB. Times of one sample or less
  // give 0, an immediate jump.
  return n > 1.0f ? std::pow(0.001f, 1.0f / n) : 0.0f;
}
}  // namespace

SynthVoice::SynthVoice(float sampleRate, const Patch& patch)
    : sampleRate(sampleRate),
      patch(patch),
      a(patch.shape, sampleRate, 110.0f),
      b(patch.shape, sampleRate, 110.0f, 0.37f),
      vibrato(Oscillator::Shape::Sine, sampleRate, patch.vibratoHz > 0 ? patch.vibratoHz : 1.0f),
      filter(BiquadFilter::Type::LowPass, sampleRate, patch.cutoff, 0.8f) {
  float attackSamples = patch.attack * sampleRate;
  attackStep = attackSamples > 1.0f ? 1.0f / attackSamples : 1.0f;
  decayFactor = Factor(sampleRate, patch.decay);
  releaseFactor = Factor(sampleRate, patch.release);
}

float SynthVoice::MidiToHz(int midi) {
  // Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

void SynthVoice::NoteOn(int midi, float vel) {
  frequency = MidiToHz(midi);
  velocity = vel;
  gate = true;
  attacking = true;
}

float SynthVoice::Next() {
  if (gate) {
    if (attacking) {
      level += attackStep;
      if (level >= 1.0f) {
        level = 1.0f;
        attacking = false;
      }
    } else {
      // Only the distance to the sustain level shrinks: from 1 towards 0.6, a factor of 0.5 would
      // give 0.8, then 0.7.
      level = patch.sustain + (level - patch.sustain) * decayFactor;
    }
  } else {
    level *= releaseFactor;
    // Multiplying alone would linger near zero. The threshold matches Active, which now reports
    // the voice as finished.
    if (level < 1e-4f) {
      level = 0.0f;
      return 0.0f;
    }
  }
  float f = frequency;
  if (patch.vibratoDepth > 0) f *= 1.0f + patch.vibratoDepth * vibrato.Next();
  float detune = 1.0f + patch.detuneCents * 0.000578f;  // cents to ratio, close enough
  a.SetFrequency(f);
  b.SetFrequency(f * detune);
  return filter.Process((a.Next() + b.Next()) * 0.5f) * level * velocity;
}

}  // namespace bv
