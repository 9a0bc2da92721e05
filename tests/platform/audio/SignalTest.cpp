/*
 * Follows sound data from float signal to 16-bit clip to WAV bytes. Signals are mixed, normalised
 * and folded into loops, clips are made from them with bad values repaired and logged, and the
 * encoder's header is read back field by field. The signals are tiny, so expected indices and
 * sizes can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/NoiseSource.h"
#include "platform/audio/Signal.h"
#include "platform/audio/WavWriter.h"

namespace bv {
namespace {

TEST(Signal, AddCutsWhatRunsPastTheEnd) {
  Signal a(10.0f, 1.0f), b(10.0f, 1.0f);
  for (size_t i = 0; i < b.Size(); ++i) b[i] = 1.0f;
  // Half a second at 10 samples a second is index 5, so only the first five of b's ten samples
  // fit, doubled by the gain.
  a.Add(b, 0.5f, 2.0f);
  EXPECT_EQ(a[4], 0.0f);
  EXPECT_EQ(a[5], 2.0f);
  EXPECT_EQ(a[9], 2.0f);
  a.Add(b, 5.0f, 1.0f);  // starts beyond the end: nothing
  EXPECT_EQ(a[9], 2.0f);
}

TEST(Signal, NormalizeLeavesSilenceAlone) {
  // A peak of zero gives no scale factor, so silence must stay as it is. The later -0.3 shows that
  // the peak goes by magnitude.
  Signal s(100.0f, 0.1f);
  s.NormalizePeak(0.9f);
  EXPECT_EQ(s.Peak(), 0.0f);
  s[3] = -0.3f;
  s.NormalizePeak(0.9f);
  EXPECT_FLOAT_EQ(s.Peak(), 0.9f);
}

TEST(Signal, MakeLoopRunsTheEndStraightIntoTheStart) {
  // A rising ramp: before folding the end and start are far apart.
  Signal s = Signal::OfFrames(1000.0f, 1100);
  NoiseSource noise(5);
  for (size_t i = 0; i < s.Size(); ++i)
    s[i] = static_cast<float>(i) / 1100.0f + 0.01f * noise.White();
  // The 100 overlap samples are folded in, leaving 1000 of 1100. Unfolded, the ramp's ends would
  // lie almost 1 apart.
  s.MakeLoop(0.1f);
  ASSERT_EQ(s.Size(), 1000u);
  EXPECT_LT(std::fabs(s[0] - s[999]), 0.03f);
}

TEST(Signal, MakeLoopIgnoresAnOverlapLongerThanHalf) {
  Signal s = Signal::OfFrames(1000.0f, 100);
  // 80 of 100 samples is more than half, so the signal is left whole.
  s.MakeLoop(0.08f);
  EXPECT_EQ(s.Size(), 100u);
}

TEST(AudioClip, ConversionClampsOverflowAndZeroesNaNWithWarnings) {
  Signal s = Signal::OfFrames(22050.0f, 4);
  s[0] = 2.0f;
  s[1] = -3.0f;
  s[2] = std::numeric_limits<float>::quiet_NaN();
  s[3] = 0.5f;
  test::LogCapture log;
  AudioClip clip = AudioClip::FromSignal("bad", s, 2);
  // Three bad samples give two warnings: one for overflow, covering both 2.0 and -3.0, and one for
  // NaN.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  ASSERT_EQ(clip.Pcm().size(), 8u);
  EXPECT_EQ(clip.Pcm()[0], 32767);
  EXPECT_EQ(clip.Pcm()[1], 32767) << "stereo duplicates the mono sample";
  EXPECT_EQ(clip.Pcm()[2], -32767);
  EXPECT_EQ(clip.Pcm()[4], 0);
  // 0.5 times 32767 is 16383.5, rounded up. Frame 3 starts at index 6 because each frame holds two
  // channels.
  EXPECT_EQ(clip.Pcm()[6], 16384);
  EXPECT_EQ(clip.Frames(), 4u);
}

TEST(AudioClip, OddChannelCountFallsBackToMono) {
  test::LogCapture log;
  AudioClip clip = AudioClip::FromSignal("x", Signal::OfFrames(100.0f, 3), 5);
  EXPECT_EQ(clip.Channels(), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(WavWriter, HeaderDescribesThePcm) {
  AudioClip clip("c", 22050, 2, {1, -2, 3, -4});
  std::vector<uint8_t> wav = WavWriter::Encode(clip);
  ASSERT_EQ(wav.size(), 44u + 8u);
  // WAV fields are little-endian, so the lowest byte comes first whatever the machine.
  auto u32 = [&](size_t at) {
    return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24;
  };
  auto u16 = [&](size_t at) { return wav[at] | wav[at + 1] << 8; };
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  // The RIFF size leaves out its own first eight bytes: 52 - 8 = 44.
  EXPECT_EQ(u32(4), 44u);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(22), 2);
  EXPECT_EQ(u32(24), 22050u);
  // Bytes per second: the rate times two channels of two bytes.
  EXPECT_EQ(u32(28), 22050u * 4);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(u32(40), 8u);
  EXPECT_EQ(static_cast<int16_t>(u16(46)), -2);
}

TEST(WavWriter, UnwritablePathWarnsAndFails) {
  test::LogCapture log;
  EXPECT_FALSE(WavWriter::Write(AudioClip("c", 22050, 1, {0}), "/nonexistent-dir/x.wav"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace bv
