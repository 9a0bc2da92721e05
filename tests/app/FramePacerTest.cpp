// The window loop's pacing: full rate while something happens, slow ticks once the scene has
// been still for a while, and an event cuts a slow tick short.
#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"

namespace bv {
namespace {

using Clock = FramePacer::Clock;

Clock::duration PeriodOf(double hz) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

// 60 Hz, 20 Hz after three still frames; sleeps and event waits are counted, not slept.
class FramePacerTest : public ::testing::Test {
 protected:
  FramePacerTest() : pacer(60, 20, 3) {
    pacer.SetEventWait([this](int ms) {
      waits.push_back(ms);
      return eventComes;
    });
    pacer.SetSleep([this](Clock::time_point until) { sleeps.push_back(until); });
  }
  FramePacer pacer;
  std::vector<int> waits;
  std::vector<Clock::time_point> sleeps;
  bool eventComes = false;
};

TEST_F(FramePacerTest, StillFramesSlowTheTicksAndABusyFrameBringsTheFullRateBack) {
  for (int i = 0; i < 2; ++i) pacer.EndOfFrame(false, false);
  EXPECT_FALSE(pacer.Idle());
  EXPECT_EQ(pacer.Period(), PeriodOf(60));
  EXPECT_TRUE(waits.empty()) << "a full-rate tick sleeps through without looking for events";
  ASSERT_EQ(sleeps.size(), 2u);
  EXPECT_EQ(sleeps[1] - sleeps[0], PeriodOf(60)) << "ticks keep a steady phase";

  pacer.EndOfFrame(false, false);
  EXPECT_TRUE(pacer.Idle());
  EXPECT_EQ(pacer.Period(), PeriodOf(20));
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_GT(waits[0], 17) << "an idle tick waits longer than a full-rate one";
  ASSERT_EQ(sleeps.size(), 3u);
  EXPECT_EQ(sleeps[2] - sleeps[1], PeriodOf(20));

  pacer.EndOfFrame(false, true);
  EXPECT_FALSE(pacer.Idle());
  EXPECT_EQ(waits.size(), 1u);
  ASSERT_EQ(sleeps.size(), 4u);
  EXPECT_EQ(sleeps[3] - sleeps[2], PeriodOf(60));
}

TEST_F(FramePacerTest, AnEventEndsTheSlowTickAtOnce) {
  for (int i = 0; i < 4; ++i) pacer.EndOfFrame(false, false);
  ASSERT_TRUE(pacer.Idle());
  size_t slept = sleeps.size(), waited = waits.size();
  eventComes = true;
  pacer.EndOfFrame(false, false);
  EXPECT_EQ(waits.size(), waited + 1);
  EXPECT_EQ(sleeps.size(), slept) << "the rest of the slow tick is not slept out";
  // The frame that handles the event is busy, and the next tick is a full-rate one.
  pacer.EndOfFrame(false, true);
  EXPECT_FALSE(pacer.Idle());
  EXPECT_EQ(waits.size(), waited + 1);
}

TEST_F(FramePacerTest, AFrameTheDisplayWaitedForIsNotPacedAgain) {
  for (int i = 0; i < 5; ++i) pacer.EndOfFrame(true, true);
  EXPECT_TRUE(waits.empty());
  EXPECT_TRUE(sleeps.empty());
}

}  // namespace
}  // namespace bv
