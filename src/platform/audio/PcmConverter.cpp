#include "platform/audio/PcmConverter.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace bv {

namespace {
// Catmull-Rom through four neighbours; t in [0, 1) between b and c.
float Cubic(float a, float b, float c, float d, float t) {
  return b + 0.5f * t *
                 (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

int16_t ToS16(float v) {
  if (v > 32767.0f) return 32767;
  if (v < -32768.0f) return -32768;
  return static_cast<int16_t>(std::lrint(v));
}
}  // namespace

std::vector<int16_t> PcmConverter::ToDevice(const AudioClip& clip, int rate, int channels) {
  const size_t inFrames = clip.Frames();
  if (rate <= 0 || channels <= 0 || inFrames == 0 || clip.SampleRate() <= 0) return {};
  const auto inChannels = static_cast<size_t>(clip.Channels());
  const std::vector<int16_t>& in = clip.Pcm();
  // The distinct sources: one for mono (and for a mono device), else left and right.
  const size_t sources = (inChannels == 1 || channels == 1) ? 1 : 2;
  // Each source as floats with the edge samples repeated, so the interpolator never
  // needs a bounds check.
  std::vector<std::vector<float>> padded(sources, std::vector<float>(inFrames + 4));
  for (size_t f = 0; f < inFrames; ++f) {
    const int16_t* frame = &in[f * inChannels];
    if (sources == 1)
      padded[0][f + 1] =
          inChannels == 1 ? frame[0] : 0.5f * (static_cast<float>(frame[0]) + frame[1]);
    else
      for (size_t s = 0; s < 2; ++s) padded[s][f + 1] = frame[s];
  }
  for (auto& p : padded) {
    p[0] = p[1];
    p[inFrames + 1] = p[inFrames + 2] = p[inFrames + 3] = p[inFrames];
  }

  const double step = static_cast<double>(clip.SampleRate()) / rate;
  const auto outFrames = static_cast<size_t>(static_cast<double>(inFrames) / step);
  const auto outChannels = static_cast<size_t>(channels);
  std::vector<int16_t> out(outFrames * outChannels, 0);
  for (size_t f = 0; f < outFrames; ++f) {
    double pos = static_cast<double>(f) * step;
    auto i = static_cast<size_t>(pos);
    auto t = static_cast<float>(pos - static_cast<double>(i));
    int16_t* o = &out[f * outChannels];
    for (size_t s = 0; s < sources; ++s) {
      const float* p = &padded[s][i];  // p[1] is input frame i
      int16_t v = ToS16(Cubic(p[0], p[1], p[2], p[3], t));
      if (sources == 1) {
        for (size_t c = 0; c < outChannels; ++c) o[c] = v;
      } else {
        o[s] = v;
      }
    }
  }
  return out;
}

}  // namespace bv
