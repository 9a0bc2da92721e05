#pragma once
#include <cstdint>

namespace bv {

// The game's random source; seeded for reproducible headless runs.
class Random {
 public:
  static void InitState(uint64_t seed);
  // Uniform in [0, 1], both ends possible.
  static float value();
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform integer in [min, max); min when max <= min.
  static int Range(int min, int max);

 private:
  static uint64_t Next();
};

}  // namespace bv
