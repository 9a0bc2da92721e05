/*
 * Renders the built-in music tracks to memory and checks both the written patterns and the
 * resulting sound. Render drives a fresh sequencer in blocks, as an audio device would, and
 * returns interleaved stereo. Tests run per track look at loudness and at independence from block
 * size, and the rest cover tempo, channel layouts, empty tracks and note parsing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/MusicSequencer.h"

namespace bv {
namespace {

constexpr int kRate = 22050;  // half the device rate keeps these tests quick

// Offsets count frames while the buffer holds two floats for each, hence the doubling. The last
// block is cut to what is left: 30000 frames in blocks of 37 end with one of 30.
std::vector<float> Render(const MusicTrack& track, size_t frames, size_t block, uint32_t seed = 1) {
  MusicSequencer seq(track, kRate, seed);
  std::vector<float> out(frames * 2);
  for (size_t at = 0; at < frames; at += block)
    seq.Render(out.data() + at * 2, std::min(block, frames - at));
  return out;
}

class EveryTrack : public ::testing::TestWithParam<std::string> {
 protected:
  // Find gives null for an unknown name, so the suite must be instantiated only with names it
  // knows.
  const MusicTrack& Track() { return *MusicTrack::Find(GetParam()); }
};

TEST_P(EveryTrack, PatternsAreComplete) {
  std::string why;
  EXPECT_TRUE(Track().Valid(&why)) << why;
  // A typo in a note name reads as a rest; the tracks are written without any.
  for (const auto* part : {&Track().melody, &Track().bass})
    for (int note : *part) {
      if (note != MusicTrack::kHold && note != MusicTrack::kRest) {
        // By the parser's numbering, where C4 is 60, this range runs from C1 to C7.
        EXPECT_TRUE(note >= 24 && note <= 96) << note;
      }
    }
  int rests = 0;
  for (int note : Track().bass) rests += note == MusicTrack::kRest;
  EXPECT_EQ(rests, 0);
}

TEST_P(EveryTrack, SoundsWithinBoundsAllTheWayThrough) {
  // Twenty seconds reaches past the end of the shorter loop.
  std::vector<float> out = Render(Track(), kRate * 20, 1024);
  double sum = 0;
  float peak = 0;
  for (float s : out) {
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::fabs(s));
    sum += s * s;
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(std::sqrt(sum / out.size()), 0.03);
  // No silent second anywhere, the wrap of the loop included.
  for (size_t second = 0; second < 20; ++second) {
    double e = 0;
    for (size_t i = second * kRate * 2; i < (second + 1) * kRate * 2; ++i) e += out[i] * out[i];
    // A mean square of 1e-4 is a level of 0.01, looser than the 0.03 asked of the whole stretch,
    // so quiet passages are allowed.
    EXPECT_GT(e / (kRate * 2), 1e-4) << "second " << second;
  }
}

TEST_P(EveryTrack, SameSamplesHoweverTheCallsAreSplit) {
  // Compared exactly, so oscillator, envelope and note timing must carry over between calls
  // without depending on where a block ends.
  EXPECT_EQ(Render(Track(), 30000, 30000), Render(Track(), 30000, 37));
}

INSTANTIATE_TEST_SUITE_P(Tracks, EveryTrack, ::testing::ValuesIn(MusicTrack::Names()));

TEST(MusicSequencer, TracksDiffer) {
  EXPECT_NE(Render(MusicTrack::Menu(), 20000, 512), Render(MusicTrack::Battle(), 20000, 512));
  // Eight bars each; the battle runs faster.
  EXPECT_NEAR(MusicSequencer(MusicTrack::Battle(), kRate).LoopSeconds(), 8 * 4 * 60.0 / 132, 1e-3);
  EXPECT_NEAR(MusicSequencer(MusicTrack::Menu(), kRate).LoopSeconds(), 8 * 4 * 60.0 / 84, 1e-3);
}

TEST(MusicSequencer, DeviceLayoutsFromMonoToSurround) {
  const size_t frames = 4000;
  std::vector<float> stereo = Render(MusicTrack::Battle(), frames, frames);
  for (int channels : {1, 2, 6}) {
    MusicSequencer seq(MusicTrack::Battle(), kRate);
    // Filled with 7 so that a surround channel the sequencer fails to write shows up as non-zero.
    std::vector<int16_t> out(frames * channels, 7);
    seq.RenderS16(out.data(), frames, channels);
    for (size_t i = 1000; i < frames; i += 97) {
      float l = stereo[2 * i], r = stereo[2 * i + 1];
      int16_t* f = &out[i * channels];
      if (channels == 1) {
        EXPECT_NEAR(f[0], (l + r) * 0.5f * 32767, 1.5f);
      } else {
        EXPECT_NEAR(f[0], l * 32767, 1.5f);
        EXPECT_NEAR(f[1], r * 32767, 1.5f);
        for (int c = 2; c < channels; ++c) EXPECT_EQ(f[c], 0);
      }
    }
  }
}

TEST(MusicSequencer, AnEmptyTrackRendersSilence) {
  MusicTrack empty;
  MusicSequencer seq(empty, kRate);
  // Starts at 1 because the sequencer must write the zeros itself, even with nothing to play.
  std::vector<float> out(200, 1.0f);
  seq.Render(out.data(), 100);
  for (float s : out) EXPECT_EQ(s, 0.0f);
}

struct NoteCase {
  const char* text;
  int midi;
};

class ParseNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(ParseNote, ReadsNoteNames) {
  EXPECT_EQ(MusicTrack::ParseNote(GetParam().text), GetParam().midi);
}

// The number is 12 times the octave plus one, plus the semitone above C: Bb2 is 36 + 10 = 46. An
// unknown letter, a missing octave or a surplus digit all read as a rest.
INSTANTIATE_TEST_SUITE_P(
    Notes, ParseNote,
    ::testing::Values(NoteCase{"A4", 69}, NoteCase{"C4", 60}, NoteCase{"F#3", 54},
                      NoteCase{"Bb2", 46}, NoteCase{"C0", 12}, NoteCase{"-", MusicTrack::kHold},
                      NoteCase{".", MusicTrack::kRest}, NoteCase{"H4", MusicTrack::kRest},
                      NoteCase{"C#", MusicTrack::kRest}, NoteCase{"C44", MusicTrack::kRest}));

TEST(MusicTrack, ValidNamesWhatIsWrong) {
  MusicTrack t = MusicTrack::Menu();
  // One melody step short is enough to make the track invalid, and the message must name the part
  // at fault.
  t.melody.pop_back();
  std::string why;
  EXPECT_FALSE(t.Valid(&why));
  EXPECT_NE(why.find("melody"), std::string::npos);
  EXPECT_EQ(MusicTrack::Find("polka"), nullptr);
}

}  // namespace
}  // namespace bv
