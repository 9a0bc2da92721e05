/*
 * Checks ray, point and circle queries, layer rules and gravity against small scenes built with
 * the test kit. Many scenes are queried without a tick, so they rely on queries seeing objects as
 * soon as they are placed; tests about motion step the world first. SolidChain answers for its own
 * inside, and a plain chain shows the opposite case. Query flags, layer ignores and gravity are
 * set through static calls and are not tied to one object, so each test depends on the fixture
 * starting it from a reset engine.
 */
#include "platform/engine/Layers.h"
#include "platform/physics/ChainCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTestKit.h"

namespace bv::physics_test {
namespace {

using T = RigidbodyType2D;

// Destructible ground in miniature: a chain outline whose inside it knows itself.
class SolidChain : public ChainCollider2D {
 public:
  // Compared with the query point as it comes, with no transform applied, so it has to be given in
  // the same space as the queries.
  Rect solid;
  bool ContainsPoint(Vector2 p) const override { return solid.Contains(p); }
  bool AnswersPointTest() const override { return true; }
};

class Physics2DTest : public PhysicsFixture {};

// --- the point probe: a ray cast of no length ---

struct ProbeCase {
  const char* label;
  // A function and not a pointer, because the table is filled before SetUp resets the engine; the
  // collider has to be made inside the test.
  std::function<Collider2D*()> make;  // a collider around (0, 0) reaching at least 1 out
};

class PointProbeTest : public PhysicsFixture, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(PointProbeTest, ZeroLengthRayFindsTheColliderContainingThePoint) {
  Collider2D* target = GetParam().make();
  Tick();
  // A length of 1e-7 must act like zero: too short to reach an edge, it can only find a shape by
  // containment.
  for (float length : {0.0f, 1e-7f}) {
    RaycastHit2D inside = Physics2D::Raycast({0.4f, -0.3f}, {1, 0}, length);
    EXPECT_EQ(inside.collider, target) << "length " << length;
    EXPECT_NEAR(inside.point.x, 0.4f, 1e-6f);
    // The direction is zero as well, so there is nothing to normalise; the answer must still be a
    // clean miss.
    EXPECT_FALSE(Physics2D::Raycast({5, 5}, {0, 0}, 0)) << "length " << length;
  }
  EXPECT_EQ(Physics2D::OverlapPoint({-0.4f, 0.3f}), target);
  EXPECT_TRUE(target->OverlapPoint({-0.4f, 0.3f}));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PointProbeTest,
    ::testing::Values(
        ProbeCase{"Box",
                  [] {
                    return Box("Box", {0, 0}, {2, 2}, T::Static)->GetComponent<BoxCollider2D>();
                  }},
        ProbeCase{"Circle",
                  [] {
                    return Ball("Circle", {0, 0}, 1.2f)->GetComponent<CircleCollider2D>();
                  }},
        ProbeCase{"SolidChain",
                  [] {
                    // The point is far from every edge's box: only the ground's own test finds it.
                    GameObject* go = GameObject::Create("Ground");
                    auto* chain = go->AddComponent<SolidChain>();
                    // Spans x from -10 to 10 and y from -10 to 0.5, so both probe points, at y =
                    // -0.3 and y = 0.3, lie under the surface.
                    chain->solid = Rect{-10, -10, 20, 10.5f};
                    chain->SetPoints({{10, 0.5f}, {-10, 0.5f}});
                    return static_cast<Collider2D*>(chain);
                  }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Physics2DTest, PlainChainHasNoInside) {
  GameObject* go = GameObject::Create("Ground");
  // The corners run round the origin, 1 away on each side, so the probe below would find the chain
  // if being enclosed were enough.
  go->AddComponent<ChainCollider2D>()->SetPoints({{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}, true);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 0));
  // It is still hit from outside.
  EXPECT_TRUE(Physics2D::Raycast({5, 0}, {-1, 0}, 10));
}

TEST_F(Physics2DTest, RaycastReturnsTheNearestHitAndRaycastAllEveryColliderInOrder) {
  Box("Near", {3, 0}, {1, 1}, T::Static);
  Box("Far", {6, 0}, {1, 1}, T::Static);
  // The near face is at 3 - 0.5 = 2.5, which is a fraction of 2.5 / 10 = 0.25. Without
  // normalising, the ray would be 20 long and the fraction 0.125.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);  // the direction is normalised
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject()->name, "Near");
  EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
  EXPECT_NEAR(hit.fraction, 0.25f, 0.002f);
  // This ray ends at x = 2, half a unit short of the near face.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2));

  auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject()->name, "Near");
  EXPECT_EQ(all[1].collider->gameObject()->name, "Far");
}

TEST_F(Physics2DTest, RayStartingInsideAColliderHitsItAtTheStart) {
  Box("Wall", {0, 0}, {2, 2}, T::Static);
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 5);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit.fraction, 0);
  // With the flag off the box is left out altogether: the ray does not report the far side at x =
  // 1 either, though it crosses it on the way out.
  Physics2D::SetQueriesStartInColliders(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 5));
}

TEST_F(Physics2DTest, TriggersAreHitUnlessQueriesIgnoreThem) {
  Box("Zone", {3, 0}, {1, 1}, T::Static, true);
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
  EXPECT_NE(Physics2D::OverlapCircle({3, 0}, 0.1f), nullptr);
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.1f), nullptr);
}

TEST_F(Physics2DTest, LayerMasksSelectWhatQueriesSee) {
  Layers::SetName(8, "Enemy");
  GameObject* enemy = Box("Enemy", {3, 0}, {1, 1}, T::Static);
  enemy->layer = 8;
  // Stands in front of the enemy, from x = 1.25 to 1.75, so a ray that ignored the mask would stop
  // here first.
  Box("Crate", {1.5f, 0}, {0.5f, 0.5f}, T::Static);
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, Layers::GetMask({"Enemy"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), enemy);
  GameObject* hidden = Box("Hidden", {0, 5}, {1, 1}, T::Static);
  hidden->layer = 2;  // "Ignore Raycast" is left out unless asked for
  EXPECT_FALSE(Physics2D::Raycast({0, 3}, {0, 1}, 5));
  EXPECT_TRUE(Physics2D::Raycast({0, 3}, {0, 1}, 5, Physics2D::AllLayers));
  // Takes the name off again so that this test leaves none behind.
  Layers::SetName(8, "");
}

TEST_F(Physics2DTest, OverlapCircleFindsWhatTheCircleTouches) {
  Box("A", {0, 0}, {1, 1}, T::Static);
  Ball("B", {3, 0}, 0.5f, T::Static);
  GameObject* ground = GameObject::Create("Ground");
  auto* solid = ground->AddComponent<SolidChain>();
  solid->solid = Rect{-50, -60, 100, 50};  // top at y = -10
  solid->SetPoints({{50, -10}, {-50, -10}});
  // The box ends at x = 0.5 and the ball begins at 2.5, both 1 away from the centre at 1.5: a
  // radius of 1.1 touches both and 0.9 neither.
  EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 1.1f).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 0.9f).size(), 0u);
  // Deep inside the ground no edge is near, but the ground answers for its inside.
  EXPECT_EQ(Physics2D::OverlapCircle({0, -30}, 1), solid);
}

TEST_F(Physics2DTest, QueriesSeeABodyWhereItWasPlacedBeforeAnyStep) {
  GameObject* crate = Box("Crate", {0, 0}, {1, 1}, T::Static);
  crate->transform()->SetPosition(Vector3{10, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), crate->GetComponent<BoxCollider2D>());
  EXPECT_NEAR(crate->GetComponent<BoxCollider2D>()->bounds().center().x, 10, 1e-4f);
}

// --- the collision matrix ---

TEST_F(Physics2DTest, IgnoredLayerPairsNeitherCollideNorTrigger) {
  Physics2D::IgnoreLayerCollision(8, 9);
  // The pair has no order: ignoring (8, 9) must also answer for (9, 8).
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 10));
  GameObject* ground = Box("Ground", {0, -0.5f}, {20, 1}, T::Static);
  ground->layer = 9;
  GameObject* ghost = Ball("Ghost", {-2, 2}, 0.5f);
  ghost->layer = 8;
  GameObject* solid = Ball("Solid", {2, 2}, 0.5f);
  solid->layer = 10;
  // Lies below the ground on the same ignored layer. In 60 steps of 0.02 the ghost falls about 7
  // units, through the ground and then right through this zone, so an empty log means contacts
  // were suppressed and not merely missed.
  GameObject* zone = Box("Zone", {-2, -3}, {2, 2}, T::Static, true);
  zone->layer = 9;
  auto* zoneLog = zone->AddComponent<ContactLog>();
  Tick(60);
  EXPECT_LT(ghost->transform()->position().y, -1);
  EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.05f);
  EXPECT_TRUE(zoneLog->events.empty());
  // Lifting the ignore lets new contacts through.
  Physics2D::IgnoreLayerCollision(8, 9, false);
  // The ghost is far below the ground by now. It is put back above it with its fall speed cleared,
  // so the second drop starts from rest.
  BodyOf(ghost)->SetPosition({-2, 3});
  BodyOf(ghost)->SetVelocity({0, 0});
  Tick(60);
  EXPECT_NEAR(ghost->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(Physics2DTest, GravityCanBeChangedAndWakesBodies) {
  EXPECT_NEAR(Physics2D::gravity().y, -9.81f, 1e-6f);
  GameObject* crate = Box("Crate", {0, 0}, {1, 1});
  Physics2D::SetGravity({0, 0});
  Tick(5);
  EXPECT_NEAR(BodyOf(crate)->velocity().magnitude(), 0, 1e-6f);
  Physics2D::SetGravity({5, 0});
  Tick();
  // One step from rest gives 5 x 0.02 = 0.1, which also shows that the five steps without gravity
  // added no speed.
  EXPECT_NEAR(BodyOf(crate)->velocity().x, 5 * Time::fixedDeltaTime(), 1e-5f);
}

}  // namespace
}  // namespace bv::physics_test
