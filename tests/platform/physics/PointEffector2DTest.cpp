/*
 * Checks the radial push of an effector on a circle trigger by reading the velocity of boxes one
 * step after it appears. Gravity is off unless a test turns it back on, so the speed read comes
 * from the push alone. The cases cover direction, sign, reach, weakening with distance and waking
 * a sleeping body.
 */
#include "platform/physics/PhysicsTestKit.h"
#include "platform/physics/PointEffector2D.h"

namespace bv::physics_test {
namespace {

using T = RigidbodyType2D;

class PointEffectorTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    // Has to follow the base SetUp, whose engine reset puts gravity back to its default.
    Physics2D::SetGravity({0, 0});
  }
  // What an explosion carries: a circle trigger with a radial push, on no body.
  static PointEffector2D* Blast(Vector2 at, float radius, float magnitude) {
    GameObject* blast = Ball("Blast", at, radius, std::nullopt);
    auto* circle = blast->GetComponent<CircleCollider2D>();
    circle->SetIsTrigger(true);
    circle->SetUsedByEffector(true);
    auto* push = blast->AddComponent<PointEffector2D>();
    push->SetForceMagnitude(magnitude);
    return push;
  }
};

TEST_F(PointEffectorTest, PushesEverythingInsideAwayFromItsCentre) {
  Blast({0, 0}, 3, 100);
  GameObject* right = Box("Right", {2, 0}, {0.5f, 0.5f});
  GameObject* above = Box("Above", {0, 1}, {0.5f, 0.5f});
  GameObject* far = Box("Far", {0, 5}, {0.5f, 0.5f});
  Tick();
  // 100 x 0.02 = 2 for the boxes at distance 2 and 1 alike: the default mode does not weaken with
  // distance. The third box, at 5, is outside the radius of 3.
  const float dv = 100 * Time::fixedDeltaTime();
  EXPECT_NEAR(BodyOf(right)->velocity().x, dv, 1e-4f);
  EXPECT_NEAR(BodyOf(above)->velocity().y, dv, 1e-4f);
  EXPECT_NEAR(BodyOf(far)->velocity().magnitude(), 0, 1e-6f);
}

TEST_F(PointEffectorTest, NegativeMagnitudePullsIn) {
  Blast({0, 0}, 3, -50);
  GameObject* right = Box("Right", {2, 0}, {0.5f, 0.5f});
  Tick();
  EXPECT_NEAR(BodyOf(right)->velocity().x, -50 * Time::fixedDeltaTime(), 1e-4f);
}

TEST_F(PointEffectorTest, InverseModesWeakenWithDistance) {
  PointEffector2D* push = Blast({0, 0}, 5, 100);
  push->SetForceMode(EffectorForceMode2D::InverseSquared);
  GameObject* near = Box("Near", {1, 0}, {0.2f, 0.2f});
  GameObject* far = Box("Far", {-2, 0}, {0.2f, 0.2f});
  Tick();
  const float dt = Time::fixedDeltaTime();
  EXPECT_NEAR(BodyOf(near)->velocity().x, 100 * dt, 1e-3f);
  // Twice the distance gives a quarter of the push, 0.5 against 2, and the minus sign is there
  // because this box lies to the left.
  EXPECT_NEAR(BodyOf(far)->velocity().x, -100 * dt / 4, 1e-3f);
}

TEST_F(PointEffectorTest, WakesSleepingBodiesItCoversWhenSpawnedAmongThem) {
  Box("Ground", {0, -0.5f}, {20, 1}, T::Static);
  Physics2D::SetGravity({0, -9.81f});
  GameObject* crate = Box("Crate", {1, 0.5f}, {1, 1});
  // Three seconds of steps let the crate settle and fall asleep, which the assertion confirms
  // before the blast is made.
  Tick(150);
  ASSERT_TRUE(BodyOf(crate)->IsSleeping());
  Blast({0, 0.5f}, 3, 200);
  Tick();
  EXPECT_GT(BodyOf(crate)->velocity().x, 0);
}

}  // namespace
}  // namespace bv::physics_test
