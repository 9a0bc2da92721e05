#pragma once
#include <cstddef>
#include <vector>

namespace bv {

// A mono float buffer that clip recipes draw into before it becomes PCM.
class Signal {
 public:
  Signal(float sampleRate, float seconds);
  // An exact number of samples, for loops that must hold whole engine cycles.
  static Signal OfFrames(float sampleRate, size_t frames);

  float SampleRate() const { return sampleRate; }
  size_t Size() const { return samples.size(); }
  float Seconds() const { return static_cast<float>(samples.size()) / sampleRate; }
  float* Data() { return samples.data(); }
  const float* Data() const { return samples.data(); }
  float& operator[](size_t i) { return samples[i]; }
  float operator[](size_t i) const { return samples[i]; }
  size_t Index(float seconds) const;

  // Mixes another signal in, starting at a time in this one; what runs past the end is cut.
  void Add(const Signal& other, float atSeconds, float gain);
  void Scale(float gain);
  float Peak() const;
  float Rms() const;
  // Scales so the loudest sample sits at the given level; a silent signal stays silent.
  void NormalizePeak(float level);
  void FadeIn(float seconds);
  void FadeOut(float seconds);

  // Folds a render that ran `overlapSeconds` past the loop into a loop of the rest:
  // the overshoot is cross-faded into the start, so the last sample runs straight on
  // into the first and a looping channel never clicks.
  void MakeLoop(float overlapSeconds);

 private:
  float sampleRate;
  std::vector<float> samples;
};

}  // namespace bv
