#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsTestKit.h"

namespace bv::physics_test {
namespace {

using T = RigidbodyType2D;

// A bob hanging 2 below a static pin, hinged to it.
class HingeTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    pin = Box("Pin", {0, 10}, {0.2f, 0.2f}, T::Static);
    bob = Ball("Bob", {0, 8}, 0.25f);
    hinge = bob->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({0, 2});
    hinge->SetConnectedBody(BodyOf(pin));
  }
  float Reach() const { return Vector2::Distance(bob->transform()->position(), {0, 10}); }

  GameObject* pin = nullptr;
  GameObject* bob = nullptr;
  HingeJoint2D* hinge = nullptr;
};

TEST_F(HingeTest, HoldsTheBobAtItsDistanceFromThePin) {
  BodyOf(bob)->SetVelocity({4, 0});
  Tick(30);
  EXPECT_TRUE(hinge->isJointAlive());
  EXPECT_NEAR(Reach(), 2, 0.02f);
  EXPECT_EQ(hinge->connectedBody(), BodyOf(pin));
  EXPECT_NEAR(hinge->connectedAnchor().y, 0, 1e-4f);  // worked out on the pin
}

TEST_F(HingeTest, DisablingDropsTheBobAndEnablingHangsItAgain) {
  Tick();
  hinge->SetEnabled(false);
  EXPECT_FALSE(hinge->isJointAlive());
  Tick(10);
  EXPECT_GT(Reach(), 2.1f);
  hinge->SetEnabled(true);
  EXPECT_TRUE(hinge->isJointAlive());
  float held = Reach();
  Tick(30);
  EXPECT_NEAR(Reach(), held, 0.05f);
}

TEST_F(HingeTest, InactiveObjectHasNoJointUntilActiveAgain) {
  Tick();
  bob->SetActive(false);
  EXPECT_FALSE(hinge->isJointAlive());
  bob->SetActive(true);
  EXPECT_TRUE(hinge->isJointAlive());
}

TEST_F(HingeTest, DestroyingTheConnectedBodyLeavesAJointKnownGone) {
  Tick();
  Destroy(pin);
  Tick();
  EXPECT_FALSE(hinge->isJointAlive());
  EXPECT_TRUE(hinge->isBroken());
  EXPECT_EQ(hinge->connectedBody(), nullptr);
  // Nothing touches the freed joint: settings, toggling and steps are all safe.
  hinge->SetUseMotor(true);
  hinge->SetLimits({-10, 10});
  hinge->SetEnabled(false);
  hinge->SetEnabled(true);
  EXPECT_FALSE(hinge->isJointAlive());
  EXPECT_FLOAT_EQ(hinge->jointAngle(), 0);
  Tick(10);
  EXPECT_GT(Reach(), 2.1f);
}

TEST_F(HingeTest, DestroyingItsOwnBodyOnlyIsAlsoKnown) {
  Tick();
  Destroy(BodyOf(bob));
  Tick();
  EXPECT_TRUE(hinge->isBroken());
  EXPECT_FALSE(hinge->isJointAlive());
}

TEST_F(HingeTest, LimitsKeepTheSwingInRange) {
  // A barrel on its breech pin, as a gun is hinged (Box2D holds limits well for bodies like
  // this; a light bob on a long arm only slows near them).
  GameObject* barrel = Box("Barrel", {1, 10}, {2, 0.2f});
  auto* gun = barrel->AddComponent<HingeJoint2D>();
  gun->SetAnchor({-1, 0});
  gun->SetConnectedBody(BodyOf(pin));
  gun->SetUseLimits(true);
  gun->SetLimits({-20, 20});
  float widest = 0;
  for (int i = 0; i < 60; ++i) {
    Tick();
    widest = std::max(widest, std::fabs(gun->jointAngle()));
  }
  EXPECT_LT(widest, 22);
  EXPECT_GT(widest, 18);  // it did fall to the stop
  EXPECT_NEAR(Vector2::Distance(barrel->transform()->position(), {0, 10}), 1, 0.02f);
}

TEST_F(HingeTest, WithoutAConnectedBodyItPinsToTheWorld) {
  GameObject* lamp = Ball("Lamp", {5, 5}, 0.25f);
  auto* pinned = lamp->AddComponent<HingeJoint2D>();
  pinned->SetAnchor({0, 1});
  Tick(30);
  EXPECT_TRUE(pinned->isJointAlive());
  EXPECT_NEAR(Vector2::Distance(lamp->transform()->position(), {5, 6}), 1, 0.02f);
}

}  // namespace
}  // namespace bv::physics_test
