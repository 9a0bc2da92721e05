/*
 * Checks how a body turns forces, set velocities, constraints and moves into motion, and how its
 * pose and its transform are kept in step. Each test builds a small scene, ticks a known number of
 * steps and compares with values worked out by hand from the fixed step. Influence runs both ways:
 * game code moves a transform and the body follows, or the step moves the body and the transform
 * follows, parents before children. The last tests load a body from a template and check that a
 * reset clears world and settings.
 */
#include <nlohmann/json.hpp>

#include "platform/engine/Prefab.h"
#include "platform/physics/PhysicsTestKit.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace bv::physics_test {
namespace {

using T = RigidbodyType2D;

// The aiming preview predicts a launch as force x step / mass: one step must give exactly that.
struct ForceCase {
  const char* label;
  float mass;
  Vector2 force;
  float gravityScale;
};

class ForceStepTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceStepTest, OneStepOfForceGivesForceTimesStepOverMass) {
  const ForceCase& c = GetParam();
  GameObject* shell = Box("Shell", {0, 10}, {0.3f, 0.1f});
  // A second, denser shape must not change the mass the game set.
  auto* tip = shell->AddComponent<CircleCollider2D>();
  tip->SetRadius(0.1f);
  tip->SetDensity(5);
  Rigidbody2D* rb = BodyOf(shell);
  rb->SetMass(c.mass);
  rb->SetGravityScale(c.gravityScale);
  rb->AddForce(c.force);
  Tick();
  const float dt = Time::fixedDeltaTime();
  // For "Heavy" this is (120, 400) x 0.02 / 2.5 = (0.96, 3.2). Gravity is added without dividing
  // by mass: "WithGravity" gets 80 x 0.02 / 0.5 = 3.2 upwards, less 9.81 x 0.02, so about 3.004.
  Vector2 expected = c.force * (dt / c.mass) + Physics2D::gravity() * (c.gravityScale * dt);
  EXPECT_NEAR(rb->velocity().x, expected.x, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, expected.y, 1e-4f);
  EXPECT_NEAR(rb->mass(), c.mass, 1e-5f);
  // The force lasted that one step only.
  Tick();
  // Gravity has no x part, so x must stay as it was; a force that was kept would double it.
  EXPECT_NEAR(rb->velocity().x, expected.x + Physics2D::gravity().x * c.gravityScale * dt, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Launches, ForceStepTest,
                         ::testing::Values(ForceCase{"Light", 1, {300, 0}, 0},
                                           ForceCase{"Heavy", 2.5f, {120, 400}, 0},
                                           ForceCase{"WithGravity", 0.5f, {50, 80}, 1},
                                           ForceCase{"HalfGravity", 4, {0, 0}, 0.5f}),
                         [](const auto& info) { return std::string(info.param.label); });

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, MassIsSharedOutByDensity) {
  Physics2D::SetGravity({0, 0});
  GameObject* go = Object("Hammer", {0, 0});
  auto* head = go->AddComponent<BoxCollider2D>();
  head->SetOffset({1, 0});
  head->SetDensity(3);
  go->AddComponent<BoxCollider2D>()->SetOffset({-1, 0});
  Rigidbody2D* rb = BodyOf(go);
  // Both boxes have the same size, so density alone sets the shares: 6 for the head and 2 for the
  // other. The centre is then (6 x 1 - 2 x 1) / 8 = 0.5.
  rb->SetMass(8);
  EXPECT_NEAR(rb->mass(), 8, 1e-5f);
  // Three parts at x = 1 to one at x = -1.
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0.5f, 1e-4f);
}

TEST_F(BodyTest, FollowsATransformMovedByGameCode) {
  GameObject* crate = Box("Crate", {0, 5}, {1, 1});
  // Lets the body gain a pose and speed of its own first, so that the move below has something to
  // override.
  Tick(10);
  crate->transform()->SetPosition(Vector3{20, 30, 0});
  crate->transform()->SetRotation(45);
  Tick();
  Rigidbody2D* rb = BodyOf(crate);
  EXPECT_NEAR(rb->position().x, 20, 1e-3f);
  // The tolerance is wider in y because the same tick also lets the crate fall: after 11 steps of
  // gravity its speed is at most about 2.16, which is 0.04 in one step.
  EXPECT_NEAR(rb->position().y, 30, 0.1f);
  EXPECT_NEAR(rb->rotation(), 45, 1e-3f);
  Tick(10);
  EXPECT_LT(crate->transform()->position().y, 29.5f);  // and falls on from there
}

TEST_F(BodyTest, FollowsWhenAParentWithoutABodyIsMoved) {
  GameObject* rig = GameObject::Create("Rig");
  GameObject* crate = Box("Crate", {0, 0}, {1, 1}, T::Kinematic);
  crate->transform()->SetParent(rig->transform());
  // Has a collider but no body, so it must follow the rig by another route than the crate. The old
  // place is probed too, to show that no shape stays behind.
  GameObject* post = Box("Post", {3, 0}, {1, 1}, std::nullopt);
  post->transform()->SetParent(rig->transform());
  Tick();
  rig->transform()->SetPosition(Vector3{0, 10, 0});
  Tick();
  EXPECT_NEAR(BodyOf(crate)->position().y, 10, 1e-4f);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 10}), post->GetComponent<BoxCollider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
}

TEST_F(BodyTest, TransformFollowsTheBodyWithChildBodiesPlacedAfterTheirParent) {
  Physics2D::SetGravity({0, 0});
  GameObject* tank = Box("Tank", {0, 0}, {2, 1});
  GameObject* wheel = Ball("Wheel", {1, -1}, 0.3f);
  wheel->transform()->SetParent(tank->transform());
  BodyOf(tank)->SetVelocity({5, 0});
  BodyOf(wheel)->SetVelocity({5, 0});
  Tick(10);
  // 5 x 10 x 0.02 = 1 for the tank, and the wheel began 1 further on. Were the wheel's transform
  // written before its parent's, moving the tank would carry the wheel along once more and put it
  // past 2.
  EXPECT_NEAR(tank->transform()->position().x, 1, 1e-3f);
  EXPECT_NEAR(wheel->transform()->position().x, 2, 1e-3f);
  EXPECT_NEAR(BodyOf(wheel)->position().x, 2, 1e-3f);
}

TEST_F(BodyTest, FrozenAxesStayPutUnderForcesAndContacts) {
  Box("Ground", {0, -0.5f}, {20, 1}, T::Static);
  GameObject* link = Box("Link", {0, 3}, {1, 1});
  Rigidbody2D* rb = BodyOf(link);
  rb->SetConstraints(RigidbodyConstraints2D::FreezePosition);
  for (int i = 0; i < 10; ++i) {
    rb->AddForce({50, 0});
    rb->AddTorque(5);
    Tick();
  }
  EXPECT_NEAR(rb->position().x, 0, 1e-5f);
  EXPECT_NEAR(rb->position().y, 3, 1e-5f);
  EXPECT_GT(rb->angularVelocity(), 0);  // rotation stays free
  // Replaces the earlier constraint instead of adding to it, so the position is free again. The
  // link is still spinning from the torque at this point, and freezing must stop that spin as well
  // as resist new torque.
  rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  float turned = rb->rotation();
  for (int i = 0; i < 20; ++i) {
    rb->AddTorque(5);
    Tick();
  }
  EXPECT_NEAR(rb->rotation(), turned, 1e-4f);
  // Twenty steps of free fall from y = 3 cover about 0.8, which ends well below 2.5.
  EXPECT_LT(rb->position().y, 2.5f);  // falls again
}

TEST_F(BodyTest, KinematicMovePositionArrivesInOneStepAndKeepsItsVelocity) {
  GameObject* lift = Box("Lift", {0, 0}, {2, 0.2f}, T::Kinematic);
  Rigidbody2D* rb = BodyOf(lift);
  rb->MovePosition({1, 2});
  Tick();
  EXPECT_NEAR(rb->position().x, 1, 1e-4f);
  EXPECT_NEAR(rb->position().y, 2, 1e-4f);
  // Whatever speed carried the lift to its target must not remain, or the next tick would take it
  // past y = 2.
  EXPECT_NEAR(rb->velocity().magnitude(), 0, 1e-5f);
  Tick();
  EXPECT_NEAR(rb->position().y, 2, 1e-4f);
}

TEST_F(BodyTest, NotSimulatedOrInactiveBodiesStandStill) {
  GameObject* a = Box("A", {0, 5}, {1, 1});
  GameObject* b = Box("B", {5, 5}, {1, 1});
  // Two ways to take a body out of the simulation: one switches off the body alone, the other the
  // whole object.
  BodyOf(a)->SetSimulated(false);
  b->SetActive(false);
  Tick(10);
  EXPECT_FLOAT_EQ(a->transform()->position().y, 5);
  EXPECT_FLOAT_EQ(b->transform()->position().y, 5);
  b->SetActive(true);
  Tick(10);
  EXPECT_LT(b->transform()->position().y, 5);
}

TEST_F(BodyTest, TemplateFieldsLoadAndTheCopyStartsWhereItIsPlaced) {
  // The joint names its wheel by the child's id, so the link has to be resolved within the new
  // copy. The constraint value 4 must read back as FreezeRotation.
  Prefab::Register("test/Buggy", nlohmann::json::parse(R"({
    "name": "Buggy",
    "components": [
      {"type": "Rigidbody2D", "mass": 40, "gravityScale": 0, "constraints": 4},
      {"type": "BoxCollider2D", "size": [3, 1], "friction": 0.9},
      {"type": "WheelJoint2D", "connectedBody": "#wheel", "anchor": [1, -0.5],
       "useMotor": true, "motor": {"motorSpeed": -90, "maxMotorTorque": 500},
       "suspension": {"frequency": 4, "dampingRatio": 0.5, "angle": 90}}
    ],
    "children": [
      {"name": "Wheel", "id": "wheel", "position": [1, -0.5],
       "components": [{"type": "Rigidbody2D", "mass": 2, "gravityScale": 0},
                      {"type": "CircleCollider2D", "radius": 0.4}]}
    ]})"));
  // The child keeps its offset from the parent: (10, 20) plus (1, -0.5) puts the wheel at (11,
  // 19.5), the point probed below before any tick.
  GameObject* buggy = Instantiate(Prefab("test/Buggy"), Vector3{10, 20, 0}, 0);
  ASSERT_NE(buggy, nullptr);
  Rigidbody2D* rb = BodyOf(buggy);
  EXPECT_FLOAT_EQ(rb->mass(), 40);
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::FreezeRotation);
  EXPECT_FLOAT_EQ(buggy->GetComponent<BoxCollider2D>()->friction(), 0.9f);
  auto* joint = buggy->GetComponent<WheelJoint2D>();
  EXPECT_FLOAT_EQ(joint->motorSpeed(), -90);
  EXPECT_FLOAT_EQ(joint->suspension().frequency, 4);
  // Placed after its fields were loaded: the bodies are where the copy was put.
  EXPECT_NEAR(Physics2D::OverlapPoint({11, 19.5f}) != nullptr, true, 0);
  Tick();
  EXPECT_TRUE(joint->isJointAlive());
  // Both bodies have a gravity scale of 0, so the copy can be compared with where it was placed
  // even after a step.
  EXPECT_NEAR(rb->position().x, 10, 1e-3f);
  EXPECT_NEAR(buggy->transform()->Find("Wheel")->position().y, 19.5f, 0.05f);
  // Empties the registry so that the template does not stay for later tests.
  Prefab::ClearRegistered();
}

TEST_F(BodyTest, ResetDropsTheWorldAndTheSettings) {
  Physics2D::SetGravity({0, 0});
  Physics2D::IgnoreLayerCollision(3, 4);
  Box("Crate", {0, 0}, {1, 1}, T::Static);
  // TearDown resets once more after this, so two resets in a row with nothing built between them
  // must work.
  Engine::Reset();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_NEAR(Physics2D::gravity().y, -9.81f, 1e-6f);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
}

}  // namespace
}  // namespace bv::physics_test
