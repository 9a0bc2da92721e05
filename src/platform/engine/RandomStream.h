#pragma once
#include <cstdint>

namespace bv {

// One sequence of random numbers (xoshiro256** seeded through splitmix64): fast, and the same
// sequence on every machine for the same seed.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();
  // Uniform in [0, 1], both ends possible.
  float value();
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform integer in [min, max); min when max <= min.
  int Range(int min, int max);
  // Folds the whole state into one number, for comparing runs.
  uint64_t Fingerprint() const;

 private:
  uint64_t state[4] = {};
};

}  // namespace bv
