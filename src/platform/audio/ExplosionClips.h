#pragma once
#include <cstdint>

namespace bv {

class Signal;

// Explosions share one recipe (a noise burst whose low-pass closes, a sub thump and a
// rumble tail); the recipe's knobs tell a shell from a rocket, a mine or a gas barrel.
class ExplosionClips {
 public:
  struct Recipe {
    float seconds = 1.8f;
    uint32_t seed = 1;
    float brightHz = 6000.0f;  // low-pass at the blast
    float dullHz = 250.0f;     // where it closes to
    float closeSeconds = 0.5f;
    float blastTau = 0.3f;
    float thumpHz = 75.0f;
    float rumbleGain = 1.0f;
    float rumbleTau = 0.8f;
    float crackGain = 0.6f;
    int debris = 6;         // small falling-dirt ticks after the blast
    float fireGain = 0.0f;  // roaring flame swell, for fuel
  };

  static Signal Build(float sampleRate, const Recipe& recipe);
  static Signal Shell(float sampleRate, int variant);
  static Signal Rpg(float sampleRate);
  static Signal Mine(float sampleRate);
  static Signal Barrel(float sampleRate, int variant);
};

}  // namespace bv
