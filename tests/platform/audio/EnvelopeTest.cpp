/*
 * Steps the sound generators one sample at a time and compares them with values worked out by
 * hand. Envelopes and pitch sweeps run at 1000 samples a second, so loop counts read as
 * milliseconds. Oscillators are checked for range, frequency and phase.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Envelope.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/PitchSweep.h"

namespace bv {
namespace {

constexpr float kRate = 1000.0f;  // one sample a millisecond keeps the arithmetic readable

TEST(Envelope, AdsrRisesHoldsAndDiesAway) {
  // The timed stages last 10, 50, 100 and 50 samples. Twelve calls pass the peak, 80 more reach
  // sample 92 inside the sustain stretch from 60 to 160, and 200 more run well past the end at
  // 210.
  Envelope e = Envelope::Adsr(kRate, 0.01f, 0.05f, 0.5f, 0.1f, 0.05f);
  float peak = 0;
  for (int i = 0; i < 12; ++i) peak = std::max(peak, e.Next());
  EXPECT_FLOAT_EQ(peak, 1.0f);
  for (int i = 0; i < 80; ++i) e.Next();
  EXPECT_NEAR(e.Level(), 0.5f, 0.01f) << "sustain";
  for (int i = 0; i < 200; ++i) e.Next();
  EXPECT_TRUE(e.Finished());
  EXPECT_EQ(e.Next(), 0.0f);
}

TEST(Envelope, ExponentialFallsToOneOverEAfterTau) {
  Envelope e = Envelope::Exponential(kRate, 0.0f, 0.1f);
  e.Next();  // attack of zero length: straight to 1
  for (int i = 0; i < 100; ++i) e.Next();
  EXPECT_NEAR(e.Level(), std::exp(-1.0f), 0.01f);
}

TEST(PitchSweep, GlidesToItsTargetAndStays) {
  PitchSweep s(kRate, 400.0f, 100.0f, 0.2f);
  EXPECT_FLOAT_EQ(s.Next(), 400.0f);
  for (int i = 0; i < 99; ++i) s.Next();
  // From 400 to 100 Hz is two octaves, so half the time gives one octave down, 200 Hz; a straight
  // line in hertz would give 250.
  EXPECT_NEAR(s.Next(), 200.0f, 2.0f) << "halfway in time is halfway in octaves";
  for (int i = 0; i < 300; ++i) s.Next();
  EXPECT_FLOAT_EQ(s.Next(), 100.0f);
}

TEST(Oscillator, ShapesStayInRangeAndKeepTheirFrequency) {
  for (auto shape : {Oscillator::Shape::Sine, Oscillator::Shape::Square, Oscillator::Shape::Saw,
                     Oscillator::Shape::Triangle}) {
    Oscillator o(shape, 44100.0f, 441.0f);
    int crossings = 0;
    float prev = o.Next();
    for (int i = 1; i < 44100; ++i) {
      float v = o.Next();
      ASSERT_LE(std::fabs(v), 1.0001f);
      crossings += (prev < 0) != (v < 0);
      prev = v;
    }
    // One second holds 441 cycles with two sign changes each, 882 in all. The tolerance covers
    // crossings that fall on either end.
    EXPECT_NEAR(crossings, 2 * 441, 2) << static_cast<int>(shape);
  }
}

TEST(Oscillator, FastSineTracksTheRealOne) {
  for (int i = 0; i < 1000; ++i) {
    float p = static_cast<float>(i) / 1000.0f;
    EXPECT_NEAR(Oscillator::FastSine(p), std::sin(2.0f * 3.14159265f * p), 0.002f) << p;
  }
}

TEST(Oscillator, NegativeFrequencyAndPhaseStayWrapped) {
  // The phase moves back by 0.07 a sample, so 500 samples wrap below zero about 35 times, and the
  // starting phase is negative too.
  Oscillator o(Oscillator::Shape::Saw, 100.0f, -7.0f, -0.25f);
  for (int i = 0; i < 500; ++i) {
    ASSERT_LE(std::fabs(o.Next()), 1.0f);
    ASSERT_GE(o.Phase(), 0.0f);
    ASSERT_LT(o.Phase(), 1.0f);
  }
}

}  // namespace
}  // namespace bv
