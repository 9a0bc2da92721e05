#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bv {

class Signal;

// A finished sound: interleaved signed 16-bit PCM, as the mixer takes it.
class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> pcm);
  // Converts a float signal; samples beyond [-1, 1] are clamped and NaNs become 0,
  // both with a warning naming the clip.
  static AudioClip FromSignal(std::string name, const Signal& signal, int channels = 1);

  const std::string& Name() const { return name; }
  int SampleRate() const { return sampleRate; }
  int Channels() const { return channels; }
  const std::vector<int16_t>& Pcm() const { return pcm; }
  size_t Frames() const { return channels > 0 ? pcm.size() / static_cast<size_t>(channels) : 0; }
  float LengthSeconds() const {
    return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
  }
  size_t Bytes() const { return pcm.size() * sizeof(int16_t); }

 private:
  std::string name;
  int sampleRate = 0;
  int channels = 1;
  std::vector<int16_t> pcm;
};

}  // namespace bv
