/*
 * Drops a ball and shows that a time scale of zero halts both its fall and its FixedUpdate calls,
 * and that a scale of one resumes them. The height and step count saved before the pause are the
 * baseline for both later checks.
 */
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsTestKit.h"
#include "support/EngineFixture.h"

namespace bv::test {
namespace {

class StepCounter : public Behaviour {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

class TimeScaleTest : public EngineFixture {};

TEST_F(TimeScaleTest, TimeScaleZeroStopsPhysicsStepsAndTheirHooks) {
  GameObject* ball = physics_test::Ball("ball", {0, 10}, 0.5f);
  auto* counter = ball->AddComponent<StepCounter>();
  Frames(30);
  float y = ball->transform()->position().y;
  int steps = counter->steps;
  // Without these two, a ball that never moved would pass the paused checks.
  ASSERT_LT(y, 10.0f);
  ASSERT_GT(steps, 0);

  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_FLOAT_EQ(ball->transform()->position().y, y);
  EXPECT_EQ(counter->steps, steps);

  Time::SetTimeScale(1);
  Frames(30);
  EXPECT_LT(ball->transform()->position().y, y);
  EXPECT_GT(counter->steps, steps);
}

}  // namespace
}  // namespace bv::test
