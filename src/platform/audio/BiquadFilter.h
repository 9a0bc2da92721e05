#pragma once

namespace bv {

// Second-order filter (12 dB per octave) with the usual low/high/band-pass designs.
// Changing the design keeps the state, so a cutoff can sweep while sound runs through.
class BiquadFilter {
 public:
  enum class Type { LowPass, HighPass, BandPass };

  BiquadFilter(Type type, float sampleRate, float cutoff, float q = 0.7071f);

  void Set(Type type, float cutoff, float q);
  void SetCutoff(float cutoff) { Set(type, cutoff, q); }
  void Reset() { x1 = x2 = y1 = y2 = 0.0f; }

  float Process(float x) {
    float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }

 private:
  Type type;
  float sampleRate;
  float q;
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace bv
