/*
 * Works on one sample vector, sized at creation and shortened only by MakeLoop. Add, the fades and
 * MakeLoop turn times into positions through Index, which clamps to the buffer. NormalizePeak
 * scales by what Peak measures, so it belongs after the steps that change the level.
 */
#include "platform/audio/Signal.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"

namespace bv {

Signal::Signal(float sampleRate, float seconds)
    : sampleRate(sampleRate > 0 ? sampleRate : 44100.0f) {
  // The parameter hides the field and may be zero or negative, hence this->. Rounding gives 11025
  // samples for 0.25 s at 44.1 kHz.
  size_t n = seconds > 0 ? static_cast<size_t>(seconds * this->sampleRate + 0.5f) : 0;
  samples.assign(n, 0.0f);
}

Signal Signal::OfFrames(float sampleRate, size_t frames) {
  Signal s(sampleRate, 0.0f);
  s.samples.assign(frames, 0.0f);
  return s;
}

size_t Signal::Index(float seconds) const {
  if (!(seconds > 0)) return 0;
  size_t i = static_cast<size_t>(seconds * sampleRate + 0.5f);
  // The result can equal the size, so it serves as a bound and is not always a valid element.
  return i < samples.size() ? i : samples.size();
}

void Signal::Add(const Signal& other, float atSeconds, float gain) {
  size_t start = Index(atSeconds);
  // Index never exceeds the size, so this unsigned subtraction can't wrap.
  size_t n = std::min(other.Size(), samples.size() - start);
  for (size_t i = 0; i < n; ++i) samples[start + i] += other.samples[i] * gain;
}

void Signal::Scale(float gain) {
  for (float& s : samples) s *= gain;
}

float Signal::Peak() const {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

float Signal::Rms() const {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void Signal::NormalizePeak(float level) {
  float peak = Peak();
  if (peak > 1e-9f) Scale(level / peak);
}

void Signal::FadeIn(float seconds) {
  size_t n = Index(seconds);
  for (size_t i = 0; i < n; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Signal::FadeOut(float seconds) {
  size_t n = Index(seconds);
  size_t size = samples.size();
  for (size_t i = 0; i < n; ++i)
    samples[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Signal::MakeLoop(float overlapSeconds) {
  size_t overlap = Index(overlapSeconds);
  // With a longer overlap the loop below would read samples it had already blended.
  if (overlap == 0 || overlap * 2 > samples.size()) return;
  size_t loop = samples.size() - overlap;
  // Equal-power weights: the two sides are unrelated noise more than in-phase tones.
  for (size_t i = 0; i < overlap; ++i) {
    // The angle runs from 0 towards a quarter turn. With 1000 samples and an overlap of 200,
    // sample 0 becomes the old sample 800, which follows 799, the new last one.
    float w = (static_cast<float>(i) / static_cast<float>(overlap)) * 0.5f * Mathf::PI;
    samples[i] = samples[i] * std::sin(w) + samples[loop + i] * std::cos(w);
  }
  samples.resize(loop);
}

}  // namespace bv
