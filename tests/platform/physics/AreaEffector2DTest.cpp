/*
 * Puts bodies into a trigger region that carries an AreaEffector2D, runs physics ticks and reads
 * the resulting velocities. Gravity is off, so a change of speed comes from the effector and can
 * be compared with force * step / mass. A region needs both a trigger collider marked as used by
 * an effector and the effector component, which Area sets up. The cases cover force, angle, random
 * variation, drag, masks, disabling and a region mounted on a moving body.
 */
#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/PhysicsTestKit.h"

namespace bv::physics_test {
namespace {

using T = RigidbodyType2D;

class AreaEffectorTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Physics2D::SetGravity({0, 0});
  }
  // A trigger region of 4 x 4 at the origin with an area effector on it.
  static AreaEffector2D* Area(std::optional<T> type = T::Static) {
    GameObject* area = Box("Area", {0, 0}, {4, 4}, type, true);
    area->GetComponent<BoxCollider2D>()->SetUsedByEffector(true);
    return area->AddComponent<AreaEffector2D>();
  }
};

TEST_F(AreaEffectorTest, PushesABodyInsideAndNotOneOutside) {
  AreaEffector2D* area = Area();
  area->SetForceMagnitude(10);
  GameObject* inside = Box("Inside", {1, 0}, {0.5f, 0.5f});
  // Its left edge is at 4.75, well clear of the region, which ends at x = 2.
  GameObject* outside = Box("Outside", {5, 0}, {0.5f, 0.5f});
  BodyOf(inside)->SetMass(2);
  Tick();
  // The setting is a force, so mass divides it. With a step of 0.02 s the body gains 10 * 0.02 / 2
  // = 0.1.
  EXPECT_NEAR(BodyOf(inside)->velocity().x, 10 * Time::fixedDeltaTime() / 2, 1e-5f);
  EXPECT_NEAR(BodyOf(inside)->velocity().y, 0, 1e-6f);
  EXPECT_NEAR(BodyOf(outside)->velocity().magnitude(), 0, 1e-6f);
}

TEST_F(AreaEffectorTest, PushesEachBodyOnceHoweverManyOfItsShapesAreInside) {
  AreaEffector2D* area = Area();
  area->SetForceMagnitude(10);
  GameObject* crate = Box("Crate", {0, 0}, {0.5f, 0.5f});
  // A second shape on the same body, also overlapping the region. Pushing per shape instead of per
  // body would double the speed, from 0.2 to 0.4 with a step of 0.02 s.
  crate->AddComponent<CircleCollider2D>()->SetOffset({0.5f, 0});
  BodyOf(crate)->SetMass(1);
  Tick();
  EXPECT_NEAR(BodyOf(crate)->velocity().x, 10 * Time::fixedDeltaTime(), 1e-5f);
}

TEST_F(AreaEffectorTest, AngleFollowsTheObjectUnlessGlobal) {
  AreaEffector2D* area = Area();
  area->SetForceMagnitude(10);
  area->SetForceAngle(90);
  area->transform()->SetRotation(90);  // local 90 on an object turned 90: pointing left
  EXPECT_NEAR(area->forceDirection().x, -1, 1e-5f);
  area->SetUseGlobalAngle(true);
  // In global mode the object's turn no longer counts, so 90 degrees points straight up.
  EXPECT_NEAR(area->forceDirection().y, 1, 1e-5f);
  // Still in global mode, so the direction (1, 1) reads back as 45 degrees whatever the object's
  // rotation.
  area->SetForceDirection({1, 1});
  EXPECT_NEAR(area->forceAngle(), 45, 1e-4f);
}

// How the driving code uses it: no base force, a signed variation pushes one way or the other.
struct VariationCase {
  const char* label;
  float magnitude, variation;
  // The push is the magnitude plus a random share of the variation, from none to the whole. A
  // negative variation therefore lowers the bottom bound: 0 and -300 give -300 to 0, while 50 and
  // 20 give 50 to 70.
  float low, high;  // bounds of the push along the force direction
};

class AreaVariationTest : public AreaEffectorTest,
                          public ::testing::WithParamInterface<VariationCase> {};

TEST_P(AreaVariationTest, VariationAddsARandomShareKeepingItsSign) {
  const VariationCase& c = GetParam();
  AreaEffector2D* area = Area();
  area->SetForceMagnitude(c.magnitude);
  area->SetForceVariation(c.variation);
  GameObject* wheel = Ball("Wheel", {0, 0}, 0.3f);
  Rigidbody2D* rb = BodyOf(wheel);
  const float dt = Time::fixedDeltaTime();
  for (int i = 0; i < 5; ++i) {
    // Velocity and position start afresh in each round, so one tick's push is measured alone and
    // the wheel doesn't drift out of the region.
    rb->SetVelocity({0, 0});
    wheel->transform()->SetPosition(Vector3{0, 0, 0});
    Tick();
    // Dividing speed by the step gives the force back only for a mass of 1, which the wheel is
    // taken to have. Another default mass would shift these results.
    float push = rb->velocity().x / dt;
    EXPECT_GE(push, c.low - 1e-3f);
    EXPECT_LE(push, c.high + 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Pushes, AreaVariationTest,
                         ::testing::Values(VariationCase{"Forward", 0, 300, 0, 300},
                                           VariationCase{"Backward", 0, -300, -300, 0},
                                           VariationCase{"Steady", 50, 0, 50, 50},
                                           VariationCase{"Both", 50, 20, 50, 70}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AreaEffectorTest, OnATankItPushesTheWheelsButNotTheTank) {
  GameObject* tank = Box("Tank", {0, 0}, {3, 1});
  GameObject* region = Box("Area1", {0, -1}, {4, 1}, std::nullopt, true);
  // The region has no body of its own and becomes part of the tank's. The tank stands at the
  // origin, so the region's local and world positions agree.
  region->transform()->SetParent(tank->transform());
  region->GetComponent<BoxCollider2D>()->SetUsedByEffector(true);
  region->AddComponent<AreaEffector2D>()->SetForceMagnitude(20);
  // A body of its own and not a child of the tank, which is why the region may push it.
  GameObject* wheel = Ball("Wheel", {1, -1}, 0.3f);
  Tick();
  EXPECT_GT(BodyOf(wheel)->velocity().x, 0);
  // The region must leave out the body it is attached to, or the tank would drive itself forward.
  EXPECT_NEAR(BodyOf(tank)->velocity().x, 0, 1e-6f);
}

TEST_F(AreaEffectorTest, MaskAndDisableLeaveBodiesAlone) {
  AreaEffector2D* area = Area();
  area->SetForceMagnitude(10);
  area->SetUseColliderMask(true);
  // One bit per layer, so this mask lets through layer 8 alone.
  area->SetColliderMask(1u << 8);
  GameObject* ignored = Box("Ignored", {0, 0}, {0.5f, 0.5f});
  GameObject* chosen = Box("Chosen", {1, 1}, {0.5f, 0.5f});
  chosen->layer = 8;
  Tick();
  EXPECT_NEAR(BodyOf(ignored)->velocity().x, 0, 1e-6f);
  EXPECT_GT(BodyOf(chosen)->velocity().x, 0);
  area->SetEnabled(false);
  // Clears the speed left from the first tick. With no drag or gravity it would otherwise remain
  // and look like a new push.
  BodyOf(chosen)->SetVelocity({0, 0});
  Tick();
  EXPECT_NEAR(BodyOf(chosen)->velocity().x, 0, 1e-6f);
}

TEST_F(AreaEffectorTest, DragSlowsABodyAsItsOwnDragWould) {
  AreaEffector2D* area = Area();
  area->SetDrag(2);
  GameObject* crate = Box("Crate", {0, 0}, {0.5f, 0.5f});
  BodyOf(crate)->SetVelocity({3, 0});
  Tick();
  // The divisor is one plus drag times step, the implicit form that can't reverse the motion
  // however large the drag. With a step of 0.02 s, 3 / 1.04 is about 2.885.
  EXPECT_NEAR(BodyOf(crate)->velocity().x, 3 / (1 + 2 * Time::fixedDeltaTime()), 1e-4f);
}

}  // namespace
}  // namespace bv::physics_test
