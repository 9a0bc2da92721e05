/*
 * Turns float samples into interleaved 16-bit PCM, repairing values that would not fit and
 * repeating each sample across the channels.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/audio/Signal.h"
#include "platform/engine/Log.h"

namespace bv {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> pcm)
    : name(std::move(name)), sampleRate(sampleRate), channels(channels), pcm(std::move(pcm)) {}

AudioClip AudioClip::FromSignal(std::string name, const Signal& signal, int channels) {
  if (channels != 1 && channels != 2) {
    BV_LOG(Warning, "audio", "clip " << name << ": " << channels << " channels asked, using mono");
    channels = 1;
  }
  std::vector<int16_t> pcm(signal.Size() * static_cast<size_t>(channels));
  size_t clamped = 0, invalid = 0;
  for (size_t i = 0; i < signal.Size(); ++i) {
    float s = signal[i];
    if (!std::isfinite(s)) {
      s = 0.0f;
      // Infinities are counted here too, so they become silence instead of full-scale clicks.
      ++invalid;
    } else if (s > 1.0f || s < -1.0f) {
      s = s > 0 ? 1.0f : -1.0f;
      ++clamped;
    }
    float scaled = s * 32767.0f;
    // The cast truncates toward zero, so half a step is added away from zero first: 0.5 scales to
    // 16383.5 and gives 16384. Full scale reaches 32767.5, which still truncates to 32767 and
    // fits.
    auto v = static_cast<int16_t>(scaled + (scaled >= 0 ? 0.5f : -0.5f));
    for (int c = 0; c < channels; ++c) pcm[i * static_cast<size_t>(channels) + c] = v;
  }
  if (invalid > 0) BV_LOG(Warning, "audio", "clip " << name << ": " << invalid << " NaN samples");
  if (clamped > 0)
    BV_LOG(Warning, "audio", "clip " << name << ": " << clamped << " samples clipped");
  // The name is moved only now, after the warnings have used it.
  return AudioClip(std::move(name), static_cast<int>(std::lround(signal.SampleRate())), channels,
                   std::move(pcm));
}

}  // namespace bv
