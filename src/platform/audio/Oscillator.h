#pragma once

namespace bv {

// A phase-accumulating oscillator. Frequency may change every sample (sweeps, vibrato)
// without clicks because only the phase increment changes.
class Oscillator {
 public:
  enum class Shape { Sine, Square, Saw, Triangle };

  Oscillator(Shape shape, float sampleRate, float frequency = 440.0f, float phase = 0.0f);

  void SetFrequency(float hz) { increment = hz / sampleRate; }
  void SetPulseWidth(float width) { pulseWidth = width; }
  void ResetPhase(float phase = 0.0f) { this->phase = Wrap(phase); }
  float Phase() const { return phase; }

  // One sample in [-1, 1], then the phase moves on. Inline: it runs per sample.
  float Next() {
    float p = phase;
    phase += increment;
    if (phase >= 1.0f || phase < 0.0f) phase = Wrap(phase);
    switch (shape) {
      case Shape::Sine:
        return FastSine(p);
      case Shape::Square:
        return p < pulseWidth ? 1.0f : -1.0f;
      case Shape::Saw:
        return 2.0f * p - 1.0f;
      case Shape::Triangle:
        return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    }
    return 0.0f;
  }

  // Parabolic sine with one correction step: error below 0.1 %, several times cheaper
  // than std::sin. Phase in [0, 1).
  static float FastSine(float phase) {
    constexpr float Pi = 3.14159265358979f;
    float t = (phase < 0.5f ? phase : phase - 1.0f) * 2.0f * Pi;  // [-pi, pi)
    constexpr float B = 4.0f / Pi, C = -4.0f / (Pi * Pi);
    float y = B * t + C * t * (t < 0 ? -t : t);
    return 0.225f * (y * (y < 0 ? -y : y) - y) + y;
  }

 private:
  static float Wrap(float p) {
    p -= static_cast<float>(static_cast<long>(p));
    return p < 0.0f ? p + 1.0f : (p >= 1.0f ? 0.0f : p);
  }

  Shape shape;
  float sampleRate;
  float increment;
  float phase;
  float pulseWidth = 0.5f;
};

}  // namespace bv
