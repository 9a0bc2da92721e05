#pragma once
#include <cstdint>

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/NoiseSource.h"
#include "platform/audio/Oscillator.h"

namespace bv {

// Synthesised kick, snare and hi-hat for the music. Hits restart their own sound.
class DrumKit {
 public:
  DrumKit(float sampleRate, uint32_t seed);

  void Kick(float velocity = 1.0f);
  void Snare(float velocity = 1.0f);
  void Hat(bool open, float velocity = 1.0f);

  struct Frame {
    float center = 0.0f;  // kick and snare
    float hat = 0.0f;     // panned apart by the mixer
  };
  Frame Next();

 private:
  NoiseSource noise;
  Oscillator kickOsc, snareOsc;
  BiquadFilter snareFilter, hatFilter;
  float kickLevel = 0, kickPitch = 0, kickPitchFactor = 1, kickDecay = 1;
  float snareLevel = 0, snareDecay = 1, snareToneLevel = 0, snareToneDecay = 1;
  float hatLevel = 0, hatDecay = 1, hatClosedDecay = 1, hatOpenDecay = 1;
};

}  // namespace bv
