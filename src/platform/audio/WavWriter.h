#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bv {

class AudioClip;

// RIFF/WAVE encoding of a clip: the in-memory form the mixer loads, and a file for
// checking a sound by ear or with tools.
class WavWriter {
 public:
  static std::vector<uint8_t> Encode(const AudioClip& clip);
  // False, with a warning, when the file cannot be written.
  static bool Write(const AudioClip& clip, const std::string& path);
};

}  // namespace bv
