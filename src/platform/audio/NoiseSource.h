#pragma once
#include <cstdint>

namespace bv {

// Seeded noise, so a clip sounds the same on every start and tests can compare runs.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed = 1) : state(seed ? seed : 0x9e3779b9u) {}

  // Uniform in [-1, 1).
  float White() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(static_cast<int32_t>(state)) * (1.0f / 2147483648.0f);
  }
  // Integrated white noise with a leak: deep rumble that never drifts off.
  float Brown() {
    brown = brown * 0.995f + White() * 0.08f;
    return brown;
  }
  // Uniform in [0, 1).
  float Uniform() { return White() * 0.5f + 0.5f; }

 private:
  uint32_t state;
  float brown = 0.0f;
};

}  // namespace bv
