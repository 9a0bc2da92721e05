/*
 * Converts generated sine clips to various device rates and channel counts and compares the output
 * with the same sine computed at the new rate. Because the expected wave is calculated rather than
 * stored, one test body serves upsampling, downsampling and channel mixing alike. Separate tests
 * cover unusable input and clipping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PcmConverter.h"

namespace bv {
namespace {

// Channels after the first carry the inverted wave, so swapped channels show as a sign error and a
// mix to mono cancels to nothing.
AudioClip Sine(int rate, int channels, float hz, size_t frames) {
  std::vector<int16_t> pcm(frames * channels);
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      pcm[f * channels + c] = static_cast<int16_t>(
          std::lrint(16000.0 * std::sin(2 * M_PI * hz * f / rate) * (c == 0 ? 1 : -1)));
  return AudioClip("sine", rate, channels, std::move(pcm));
}

struct Layout {
  int inRate, inChannels, outRate, outChannels;
};

class PcmConverterLayouts : public ::testing::TestWithParam<Layout> {};

// The converted clip keeps its length and its waveform: sampled at the new rate, the
// sine is still the sine.
TEST_P(PcmConverterLayouts, KeepsLengthAndWaveform) {
  const Layout& l = GetParam();
  const float hz = 440.0f;
  AudioClip clip = Sine(l.inRate, l.inChannels, hz, static_cast<size_t>(l.inRate) / 10);
  std::vector<int16_t> out = PcmConverter::ToDevice(clip, l.outRate, l.outChannels);
  size_t frames = out.size() / l.outChannels;
  // Allows one output frame of rounding; the tiny extra absorbs floating-point error at the limit.
  EXPECT_NEAR(static_cast<double>(frames) / l.outRate, 0.1, 1.0 / l.outRate + 1e-9);
  // Leaves out four frames at each end, where interpolation runs out of neighbours on one side.
  for (size_t f = 4; f + 4 < frames; f += 7) {
    double expected = 16000.0 * std::sin(2 * M_PI * hz * f / l.outRate);
    const int16_t* frame = &out[f * l.outChannels];
    if (l.inChannels == 2 && l.outChannels == 1) {
      EXPECT_NEAR(frame[0], 0, 2) << "opposite channels cancel in the mean";
      continue;
    }
    EXPECT_NEAR(frame[0], expected, 40) << f;
    if (l.outChannels >= 2) {
      EXPECT_NEAR(frame[1], l.inChannels == 2 ? -expected : expected, 40) << f;
    }
    // A mono source is copied to each output channel, whereas a stereo one fills the first two and
    // leaves the others silent.
    for (int c = 2; c < l.outChannels; ++c) {
      EXPECT_EQ(frame[c], l.inChannels == 1 ? frame[0] : 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PcmConverterLayouts,
                         ::testing::Values(Layout{22050, 1, 44100, 2}, Layout{22050, 1, 48000, 2},
                                           Layout{44100, 2, 44100, 2}, Layout{44100, 2, 22050, 1},
                                           Layout{22050, 1, 44100, 6}, Layout{48000, 2, 44100, 4}));

// An empty clip, a zero rate and a zero channel count each give an empty result instead of
// dividing by zero.
TEST(PcmConverter, EmptyOrNonsenseGivesNothing) {
  EXPECT_TRUE(PcmConverter::ToDevice(AudioClip(), 44100, 2).empty());
  EXPECT_TRUE(PcmConverter::ToDevice(Sine(22050, 1, 100, 10), 0, 2).empty());
  EXPECT_TRUE(PcmConverter::ToDevice(Sine(22050, 1, 100, 10), 44100, 0).empty());
}

TEST(PcmConverter, FullScaleDoesNotWrapAround) {
  // The cubic overshoots on a square edge; it must clamp, not wrap to the other sign.
  std::vector<int16_t> square;
  for (int i = 0; i < 64; ++i) square.push_back((i / 8) % 2 ? 32767 : -32768);
  std::vector<int16_t> out = PcmConverter::ToDevice(AudioClip("sq", 22050, 1, square), 44100, 1);
  // An edge of 65535 is split by the doubled rate into two steps of about 32768, under the limit.
  // A sample wrapped to the other sign would jump by nearly the full range.
  for (size_t i = 1; i < out.size(); ++i) EXPECT_LT(std::abs(out[i] - out[i - 1]), 40000) << i;
}

}  // namespace
}  // namespace bv
