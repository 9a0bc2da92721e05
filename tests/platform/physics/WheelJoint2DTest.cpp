/*
 * Drives a wheel joint between a kinematic chassis and a ball through simulated physics steps,
 * then reads back body and joint state. Each test starts from the same freshly built pair, sets up
 * the joint, ticks, and compares speed or position within a tolerance. Ticks must come before the
 * checks, because settings act on the bodies only as the simulation advances.
 */
#include "platform/physics/PhysicsTestKit.h"
#include "platform/physics/WheelJoint2D.h"

namespace bv::physics_test {
namespace {

using T = RigidbodyType2D;

// A chassis held still in the air with one wheel on a spring below it.
class WheelTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    chassis = Box("Chassis", {0, 5}, {2, 0.5f}, T::Kinematic);
    wheel = Ball("Wheel", {0.5f, 4.5f}, 0.3f);
    joint = chassis->AddComponent<WheelJoint2D>();
    // Chassis at (0, 5) plus this offset gives (0.5, 4.5), exactly where the wheel's centre
    // starts.
    joint->SetAnchor({0.5f, -0.5f});
    joint->SetConnectedBody(BodyOf(wheel));
  }
  GameObject* chassis = nullptr;
  GameObject* wheel = nullptr;
  WheelJoint2D* joint = nullptr;
};

TEST_F(WheelTest, MotorSpinsTheWheelAtItsSpeedAndCanBeRetunedAtRunTime) {
  joint->SetUseMotor(true);
  joint->SetMotor({180, 1000});
  Tick(20);
  EXPECT_NEAR(BodyOf(wheel)->angularVelocity(), 180, 1);
  EXPECT_NEAR(joint->jointSpeed(), 180, 1);
  joint->SetMotorSpeed(-360);
  Tick(20);
  EXPECT_NEAR(BodyOf(wheel)->angularVelocity(), -360, 1);
  joint->SetUseMotor(false);
  // The spin is zeroed by hand so that any speed found later could only come from a motor still
  // driving.
  BodyOf(wheel)->SetAngularVelocity(0);
  Tick(5);
  EXPECT_NEAR(BodyOf(wheel)->angularVelocity(), 0, 1);
}

TEST_F(WheelTest, SuspensionHoldsTheWheelUnderTheAnchorAndLetsItSagAlongTheAxis) {
  joint->SetSuspension({0.9f, 3, 90});
  Tick(100);
  Vector2 p = wheel->transform()->position();
  EXPECT_NEAR(p.x, 0.5f, 0.01f);
  EXPECT_LT(p.y, 4.5f);  // the spring gives under gravity
  EXPECT_GT(p.y, 3.5f);
}

TEST_F(WheelTest, DestroyedWheelLeavesTheJointKnownGone) {
  Tick();
  ASSERT_TRUE(joint->isJointAlive());
  Destroy(wheel);
  Tick();
  EXPECT_TRUE(joint->isBroken());
  // Touching the joint after its wheel is gone must be harmless.
  joint->SetMotorSpeed(90);
  EXPECT_FLOAT_EQ(joint->jointSpeed(), 0);
}

}  // namespace
}  // namespace bv::physics_test
