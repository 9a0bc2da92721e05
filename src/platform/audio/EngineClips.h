#pragma once
#include <cstdint>

namespace bv {

class Signal;

// Engine loops. Each holds a whole number of firing cycles and is cross-faded at the
// seam, so a channel looping it never clicks or stumbles.
class EngineClips {
 public:
  struct Recipe {
    float firingHz = 24.0f;  // combustion pulses per second
    int pulses = 48;         // pulses in one loop
    float pulseTau = 0.012f;
    float cutoffHz = 200.0f;  // exhaust resonance
    float resonance = 2.5f;
    float jitter = 0.05f;  // random timing and strength of the pulses
    float drive = 1.5f;
    float clatter = 0.05f;  // valve and gear noise riding on each pulse
    int trackEvery = 0;     // a track-link clank every n pulses, 0 = none
    int wobbleEvery = 0;    // propeller beat: amplitude dip every n pulses, 0 = none
    uint32_t seed = 1;
  };

  static Signal Build(float sampleRate, const Recipe& recipe);
  static Signal Idle(float sampleRate);
  static Signal Driving(float sampleRate);
  static Signal Plane(float sampleRate);
};

}  // namespace bv
