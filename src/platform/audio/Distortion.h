#pragma once

namespace bv {

// Waveshaping: drive pushes the signal into a soft clipper, which adds the grit
// of an overdriven speaker without hard edges.
class Distortion {
 public:
  explicit Distortion(float drive, float mix = 1.0f) : drive(drive), mix(mix) {}

  float Process(float x) const {
    float d = SoftClip(x * drive);
    return x + (d - x) * mix;
  }
  // Rational tanh-like curve, exact 1 at |x| >= 3.
  static float SoftClip(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
  }
  static float HardClip(float x, float limit) {
    return x > limit ? limit : (x < -limit ? -limit : x);
  }

 private:
  float drive;
  float mix;
};

}  // namespace bv
