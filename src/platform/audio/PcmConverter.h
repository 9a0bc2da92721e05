#pragma once
#include <cstdint>
#include <vector>

namespace bv {

class AudioClip;

// Brings a clip to the device's rate and channel count. Doing it ourselves with a cubic
// interpolator is several times faster than the mixer's own converter, and start-up
// pays it for every clip.
class PcmConverter {
 public:
  // Interleaved 16-bit at the given rate and channels. Mono fills every channel; stereo
  // fills the first two (a mono device gets their mean).
  static std::vector<int16_t> ToDevice(const AudioClip& clip, int rate, int channels);
};

}  // namespace bv
