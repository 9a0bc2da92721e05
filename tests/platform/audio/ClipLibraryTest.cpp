/*
 * Checks the synthesised clips as the game will hear them, from their 16-bit samples. A table of
 * names and lengths drives one test per clip, and the library's size is compared with that table
 * so neither can grow alone. Further tests measure character through energy: how much lies below a
 * frequency, how it falls over time, and whether loops join. Most of them read the shared build;
 * those about repeatability, replacement and sample rate make a library of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "AudioTestSupport.h"
#include "platform/audio/BiquadFilter.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipNames.h"

namespace bv {
namespace {

using test::SharedClips;

struct ClipCase {
  const char* name;
  float seconds;
};

// Lengths matter to the game: the reload sound is scheduled by its length so it ends
// with the reload, and the minigun clip must not pile up at ten rounds a second.
const ClipCase kClips[] = {
    {"tank_shot_1", 1.4f},        {"fireminigun", 0.15f},      {"reloadWeapon", 0.55f},
    {"stickman_rifle_1", 0.4f},   {"engine_idle", 2.0f},       {"engine_driving", 1.5f},
    {"plane_engine", 2.0f},       {"explosion_shell_1", 1.8f}, {"explosion_shell_2", 1.8f},
    {"explosion_rpg_1", 1.3f},    {"explosion_mine_1", 1.6f},  {"explosion_barrel_1", 2.0f},
    {"explosion_barrel_2", 2.0f}, {"stickman_hit_1", 0.25f},   {"stickman_hit_2", 0.25f},
    {"stickman_death_1", 0.8f},   {"stickman_death_2", 0.8f},  {"ui_click", 0.05f},
};

// Root mean square level as a fraction of full scale, so the 0.03 limit used below is about 983 in
// 16-bit units. The sum is kept in double because a clip has many thousands of large squares.
float Rms(const AudioClip& clip) {
  double sum = 0;
  for (int16_t s : clip.Pcm()) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.Pcm().size())) / 32768.0);
}

// Share of the clip's energy that passes a low-pass at the given cutoff.
float LowShare(const AudioClip& clip, float cutoff) {
  BiquadFilter low(BiquadFilter::Type::LowPass, static_cast<float>(clip.SampleRate()), cutoff);
  double all = 0, kept = 0;
  for (int16_t s : clip.Pcm()) {
    float x = s / 32768.0f, y = low.Process(x);
    all += x * x;
    kept += y * y;
  }
  // This is a ratio of squared amplitudes, so it doesn't depend on how loud the clip is. A silent
  // clip would divide zero by zero.
  return static_cast<float>(kept / all);
}

class EveryClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(EveryClip, HasItsLengthAndIsAudibleButNotClipped) {
  const AudioClip* clip = SharedClips().Find(GetParam().name);
  ASSERT_NE(clip, nullptr) << GetParam().name;
  EXPECT_NEAR(clip->LengthSeconds(), GetParam().seconds, 0.005f);
  EXPECT_EQ(clip->SampleRate(), ClipLibrary::kSampleRate);
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_GT(Rms(*clip), 0.03f) << "too quiet";
  int fullScale = 0;
  // Widened to int before abs, since -32768 has no positive counterpart in 16 bits. The test
  // catches both ends of the range.
  for (int16_t s : clip->Pcm()) fullScale += std::abs(static_cast<int>(s)) >= 32767;
  EXPECT_EQ(fullScale, 0) << "samples at full scale mean the float signal overflowed";
}

// The clip name becomes the test's name, so names in the table must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Clips, EveryClip, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

// Equal counts, together with the per-clip test finding each listed name, leave no room for an
// unlisted clip.
TEST(ClipLibrary, HoldsExactlyTheListedClips) {
  EXPECT_EQ(SharedClips().Clips().size(), std::size(kClips));
  EXPECT_EQ(SharedClips().Find("no_such_clip"), nullptr);
}

// Clips made with noise must come out the same on each build, so the comparison is sample for
// sample with no tolerance.
TEST(ClipLibrary, BuildsTheSameSamplesEveryStart) {
  ClipLibrary again = ClipLibrary::BuildAll();
  ASSERT_EQ(again.Clips().size(), SharedClips().Clips().size());
  for (size_t i = 0; i < again.Clips().size(); ++i)
    EXPECT_EQ(again.Clips()[i].Pcm(), SharedClips().Clips()[i].Pcm()) << again.Clips()[i].Name();
}

TEST(ClipLibrary, VariantsOfOneCueDiffer) {
  const std::pair<const char*, const char*> pairs[] = {
      {ClipNames::ExplosionShell1, ClipNames::ExplosionShell2},
      {ClipNames::ExplosionBarrel1, ClipNames::ExplosionBarrel2},
      {ClipNames::StickmanHit1, ClipNames::StickmanHit2},
      {ClipNames::StickmanDeath1, ClipNames::StickmanDeath2}};
  for (auto [a, b] : pairs)
    EXPECT_NE(SharedClips().Find(a)->Pcm(), SharedClips().Find(b)->Pcm()) << a;
}

TEST(ClipLibrary, EngineLoopsJoinEndToStartWithoutAJump) {
  for (const std::string& name : ClipLibrary::LoopNames()) {
    const std::vector<int16_t>& pcm = SharedClips().Find(name)->Pcm();
    ASSERT_GT(pcm.size(), 2u);
    // The seam may step no further than the clip steps between neighbours anyway.
    std::vector<int> steps;
    for (size_t i = 1; i < pcm.size(); ++i) steps.push_back(std::abs(pcm[i] - pcm[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The 99th percentile rather than the largest step, so a few rare spikes can't excuse a click
    // at the seam. With 1000 steps this picks index 990, leaving nine at or above it.
    int typical = steps[steps.size() * 99 / 100];
    int seam = std::abs(pcm.front() - pcm.back());
    EXPECT_LE(seam, typical) << name;
  }
}

TEST(ClipLibrary, RumblesAreLowAndCracksAreBright) {
  const auto& lib = SharedClips();
  EXPECT_GT(LowShare(*lib.Find(ClipNames::EngineIdle), 400.0f), 0.8f);
  EXPECT_GT(LowShare(*lib.Find(ClipNames::EngineDriving), 600.0f), 0.7f);
  EXPECT_GT(LowShare(*lib.Find(ClipNames::ExplosionShell1), 400.0f), 0.5f);
  EXPECT_LT(LowShare(*lib.Find(ClipNames::StickmanRifle), 400.0f), 0.5f);
  EXPECT_LT(LowShare(*lib.Find(ClipNames::UiClick), 400.0f), 0.2f);
  // Driving revs above idle: less of its energy sits in the lowest band.
  EXPECT_LT(LowShare(*lib.Find(ClipNames::EngineDriving), 120.0f),
            LowShare(*lib.Find(ClipNames::EngineIdle), 120.0f));
}

TEST(ClipLibrary, ExplosionsFadeToTheirTail) {
  for (const char* name :
       {ClipNames::ExplosionShell1, ClipNames::ExplosionMine, ClipNames::TankShot}) {
    const std::vector<int16_t>& pcm = SharedClips().Find(name)->Pcm();
    size_t tenth = pcm.size() / 10;
    // Sums the squares over one tenth of the clip from the given sample; for the 1.8 s shell
    // explosion that is 0.18 s. A ratio of 20 in energy is about 4.5 in amplitude.
    auto energy = [&](size_t from) {
      double e = 0;
      for (size_t i = from; i < from + tenth; ++i) e += static_cast<double>(pcm[i]) * pcm[i];
      return e;
    };
    EXPECT_GT(energy(0), 20.0 * energy(pcm.size() - tenth))
        << name << " should start hard and die away";
  }
}

TEST(ClipLibrary, ALaterClipReplacesOneWithTheSameName) {
  ClipLibrary lib;
  lib.Add(AudioClip("a", 22050, 1, std::vector<int16_t>(10)));
  lib.Add(AudioClip("a", 22050, 1, std::vector<int16_t>(20)));
  ASSERT_EQ(lib.Clips().size(), 1u);
  EXPECT_EQ(lib.Find("a")->Frames(), 20u);
  // Twenty mono frames of two bytes each. Had the first clip stayed, its ten frames would bring
  // the total to 60.
  EXPECT_EQ(lib.TotalBytes(), 40u);
}

TEST(ClipLibrary, OutOfRangeRateFallsBackWithAWarning) {
  test::LogCapture log;
  // A rate of 100 is refused as a whole: one warning rather than one per clip, and the clips are
  // built at the default rate.
  ClipLibrary lib = ClipLibrary::BuildAll(100);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(lib.Find(ClipNames::UiClick)->SampleRate(), ClipLibrary::kSampleRate);
}

}  // namespace
}  // namespace bv
