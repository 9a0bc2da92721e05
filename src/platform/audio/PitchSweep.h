#pragma once

namespace bv {

// A frequency gliding exponentially from a start to an end value over a time, then
// staying at the end. Exponential glides sound even to the ear (equal octaves per second).
class PitchSweep {
 public:
  PitchSweep(float sampleRate, float fromHz, float toHz, float seconds);

  float Next() {
    float f = frequency;
    if (remaining > 0) {
      frequency *= factor;
      --remaining;
    } else {
      frequency = target;
    }
    return f;
  }

 private:
  float frequency;
  float target;
  float factor = 1.0f;
  int remaining = 0;
};

}  // namespace bv
