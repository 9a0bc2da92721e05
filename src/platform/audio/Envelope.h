#pragma once

namespace bv {

// Amplitude envelope stepped once per sample. Segments move multiplicatively or
// linearly, so no exp() is needed in the sample loop.
class Envelope {
 public:
  // Attack, decay to sustain, hold the sustain, release to silence; times in seconds.
  static Envelope Adsr(float sampleRate, float attack, float decay, float sustain, float hold,
                       float release);
  // Linear attack, then an exponential fall with time constant tau (level 1/e after tau).
  static Envelope Exponential(float sampleRate, float attack, float tau);

  float Next() {
    if (stage == Stage::Decay && exponentialTail) {
      // The common case for percussive sounds, kept branch-light.
      float out = level;
      level *= decayFactor;
      if (level < 1e-5f) stage = Stage::Done;
      return out;
    }
    return Step();
  }
  float Level() const { return level; }
  bool Finished() const { return stage == Stage::Done; }

 private:
  enum class Stage { Attack, Decay, Sustain, Release, Done };
  Envelope() = default;
  float Step();

  Stage stage = Stage::Attack;
  float level = 0.0f;
  float attackStep = 1.0f;
  float decayFactor = 1.0f;  // per-sample multiplier towards the sustain level
  float sustain = 0.0f;
  int holdSamples = 0;
  float releaseFactor = 0.0f;
  bool exponentialTail = false;
};

}  // namespace bv
