#pragma once
#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Oscillator.h"

namespace bv {

// One playing note for the music: two slightly detuned oscillators, a low-pass and a
// gated envelope. A new note starts from the current level, so retriggering never clicks.
class SynthVoice {
 public:
  struct Patch {
    Oscillator::Shape shape = Oscillator::Shape::Saw;
    float detuneCents = 6.0f;
    float attack = 0.01f, decay = 0.2f, sustain = 0.6f, release = 0.2f;
    float cutoff = 2000.0f;
    float vibratoHz = 0.0f, vibratoDepth = 0.0f;  // depth as a frequency ratio
  };

  SynthVoice(float sampleRate, const Patch& patch);

  void NoteOn(int midi, float velocity = 1.0f);
  void NoteOff() { gate = false; }
  bool Active() const { return gate || level > 1e-4f; }

  float Next();

  static float MidiToHz(int midi);

 private:
  float sampleRate;
  Patch patch;
  Oscillator a, b, vibrato;
  BiquadFilter filter;
  float frequency = 0.0f;
  float velocity = 1.0f;
  float level = 0.0f;
  bool gate = false;
  bool attacking = false;
  float attackStep, decayFactor, releaseFactor;
};

}  // namespace bv
