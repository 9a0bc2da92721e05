#pragma once

namespace bv {

// The cheapest smoothing filter: 6 dB per octave. Low-pass output, and the high-pass
// as what the low-pass took away.
class OnePoleFilter {
 public:
  OnePoleFilter(float sampleRate, float cutoff);

  void SetCutoff(float hz);
  float LowPass(float x) {
    state += coefficient * (x - state);
    return state;
  }
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float sampleRate;
  float coefficient = 1.0f;
  float state = 0.0f;
};

}  // namespace bv
