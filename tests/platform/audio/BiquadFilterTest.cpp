/*
 * Measures filters by their effect on pure tones. Gain feeds a sine through a filter passed in as
 * a callable and compares peak levels, and the tests hold the result against bounds for tones
 * inside and outside the pass band. The callables capture their filter by reference, so its state
 * carries on from sample to sample.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/OnePoleFilter.h"
#include "platform/audio/Oscillator.h"

namespace bv {
namespace {

constexpr float kRate = 22050.0f;

// Gain of a filter on a steady sine, measured after the filter settled.
template <class F>
float Gain(float hz, F&& filter) {
  Oscillator tone(Oscillator::Shape::Sine, kRate, hz);
  float peakIn = 0, peakOut = 0;
  for (int i = 0; i < 8000; ++i) {
    float x = tone.Next(), y = filter(x);
    // Skips about 0.18 s of start-up ringing. The input peak is taken over the same stretch, so a
    // sine whose samples miss its crest doesn't skew the ratio.
    if (i > 4000) {
      peakIn = std::max(peakIn, std::fabs(x));
      peakOut = std::max(peakOut, std::fabs(y));
    }
  }
  return peakOut / peakIn;
}

struct Case {
  BiquadFilter::Type type;
  float cutoff, probe, minGain, maxGain;
};

class Biquad : public ::testing::TestWithParam<Case> {};

TEST_P(Biquad, PassesAndStopsWhereItShould) {
  const Case& c = GetParam();
  BiquadFilter f(c.type, kRate, c.cutoff);
  float g = Gain(c.probe, [&](float x) { return f.Process(x); });
  EXPECT_GE(g, c.minGain);
  EXPECT_LE(g, c.maxGain);
}

using T = BiquadFilter::Type;
// A second-order slope falls with the square of the distance from the cutoff: 4000 Hz over 500 Hz
// is a factor of 8, so about 1/64 or 0.016, inside the 0.03 limit.
INSTANTIATE_TEST_SUITE_P(Responses, Biquad,
                         ::testing::Values(Case{T::LowPass, 500, 100, 0.95f, 1.05f},
                                           Case{T::LowPass, 500, 4000, 0.0f, 0.03f},
                                           Case{T::LowPass, 500, 500, 0.65f, 0.75f},  // -3 dB
                                           Case{T::HighPass, 2000, 8000, 0.9f, 1.05f},
                                           Case{T::HighPass, 2000, 200, 0.0f, 0.02f},
                                           Case{T::BandPass, 1000, 1000, 0.9f, 1.05f},
                                           Case{T::BandPass, 1000, 100, 0.0f, 0.2f},
                                           Case{T::BandPass, 1000, 9000, 0.0f, 0.2f}));

TEST(Biquad, ExtremeCutoffsStayStable) {
  for (float cutoff : {0.0f, -5.0f, 1e6f}) {
    BiquadFilter f(T::LowPass, kRate, cutoff);
    float g = Gain(300, [&](float x) { return f.Process(x); });
    EXPECT_TRUE(std::isfinite(g)) << cutoff;
    EXPECT_LE(g, 1.1f) << cutoff;
  }
}

TEST(OnePole, LowAndHighSplitTheSignal) {
  // The low filter serves two tones in a row; what the first leaves in its state fades during the
  // samples that Gain skips.
  OnePoleFilter low(kRate, 300), high(kRate, 300);
  EXPECT_GT(Gain(50, [&](float x) { return low.LowPass(x); }), 0.9f);
  EXPECT_LT(Gain(6000, [&](float x) { return low.LowPass(x); }), 0.1f);
  EXPECT_GT(Gain(6000, [&](float x) { return high.HighPass(x); }), 0.9f);
}

}  // namespace
}  // namespace bv
