#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/RandomStream.h"

namespace bv {

// The game's random source, in two streams. The battle's stream (the static calls below) is
// seeded afresh from the run's seed and the scene's name whenever a scene loads, so a battle
// depends on its seed, its level and the player's input alone. Draws that belong to no battle
// (the wallet's noise, the music pick) come from Side(), so what the save file already held
// never shifts a battle.
class Random {
 public:
  // The run's seed: both streams start from it.
  static void InitState(uint64_t seed);
  static uint64_t Seed();
  // Called as a scene loads; the n-th load of a scene in a run gets its own sequence.
  static void SeedForScene(const std::string& name);
  static RandomStream& Side();
  // The battle stream's state, for comparing runs.
  static uint64_t Fingerprint();

  // Uniform in [0, 1], both ends possible.
  static float value();
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform integer in [min, max); min when max <= min.
  static int Range(int min, int max);
};

}  // namespace bv
