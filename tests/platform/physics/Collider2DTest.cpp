/*
 * Follows colliders through touching, leaving, resizing, switching to triggers, re-parenting and
 * disabling. Objects are placed, Tick runs the physics, and a ContactLog on either side records
 * what was reported, as "enter" and "exit" for triggers and "hit" and "leave" for collisions.
 * Comparing the whole event list also catches repeated or misordered reports, while Count looks at
 * one kind. Several tests use a ground box whose top is at y = 0, so resting heights follow from
 * the shapes.
 */
#include "platform/physics/ChainCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTestKit.h"
#include "platform/physics/PolygonCollider2D.h"

namespace bv::physics_test {
namespace {

using T = RigidbodyType2D;

// --- triggers between every pair of body types ---

struct TriggerPair {
  // The label becomes part of the test's name, so it has to be unique and made of letters, digits
  // or underscores.
  const char* label;
  T trigger;
  T visitor;
};

class TriggerEntryTest : public PhysicsFixture, public ::testing::WithParamInterface<TriggerPair> {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    // Keeps dynamic bodies where the test puts them; under gravity they would fall out of the zone
    // and add exits.
    Physics2D::SetGravity({0, 0});
  }
};

TEST_P(TriggerEntryTest, ReportsOneEnterPerEntryAndOneExitPerLeaving) {
  GameObject* zone = Box("Zone", {0, 0}, {2, 2}, GetParam().trigger, true);
  GameObject* visitor = Box("Visitor", {10, 0}, {1, 1}, GetParam().visitor);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  auto* visitorLog = visitor->AddComponent<ContactLog>();
  Tick();
  // The visitor starts at x = 9.5 or beyond while the zone ends at 1, so nothing may be reported
  // yet.
  EXPECT_TRUE(zoneLog->events.empty());

  visitor->transform()->SetPosition(Vector3{0.5f, 0, 0});  // game code moves it in
  // More ticks than the entry needs, to show that staying inside adds no further enter.
  Tick(3);
  EXPECT_EQ(zoneLog->events, std::vector<std::string>{"enter Visitor"});
  EXPECT_EQ(visitorLog->events, std::vector<std::string>{"enter Zone"});

  visitor->transform()->SetPosition(Vector3{10, 0, 0});
  Tick(2);
  // Comes back at another spot after a full exit, which has to count as a new entry.
  visitor->transform()->SetPosition(Vector3{-0.5f, 0.2f, 0});
  Tick(2);
  EXPECT_EQ(zoneLog->events,
            (std::vector<std::string>{"enter Visitor", "exit Visitor", "enter Visitor"}));
  EXPECT_EQ(visitorLog->Count("enter Zone"), 2);
}

// Four of the six pairs have no dynamic body, so forces and collision response play no part in
// them. Their overlaps still have to be found after game code moves an object.
INSTANTIATE_TEST_SUITE_P(BodyTypes, TriggerEntryTest,
                         ::testing::Values(TriggerPair{"StaticStatic", T::Static, T::Static},
                                           TriggerPair{"StaticKinematic", T::Static, T::Kinematic},
                                           TriggerPair{"KinematicStatic", T::Kinematic, T::Static},
                                           TriggerPair{"KinematicKinematic", T::Kinematic,
                                                       T::Kinematic},
                                           TriggerPair{"DynamicStatic", T::Dynamic, T::Static},
                                           TriggerPair{"StaticDynamic", T::Static, T::Dynamic}),
                         [](const auto& info) { return std::string(info.param.label); });

class ColliderTest : public PhysicsFixture {};

TEST_F(ColliderTest, PlainSceneryWithoutBodyStillTriggers) {
  // An explosion zone spawned on a mine: neither has a Rigidbody2D.
  GameObject* mine = Box("Mine", {0, 0}, {1, 1}, std::nullopt);
  auto* log = mine->AddComponent<ContactLog>();
  Tick();
  // Appears already overlapping the mine instead of moving into it, and that has to count as an
  // entry as well.
  GameObject* blast = Ball("Blast", {0.5f, 0}, 1.5f, std::nullopt);
  blast->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
  Tick();
  EXPECT_EQ(log->events, std::vector<std::string>{"enter Blast"});
}

TEST_F(ColliderTest, StaticTriggerWakesASleepingBodyAndReportsIt) {
  Box("Ground", {0, -0.5f}, {20, 1}, T::Static);
  GameObject* crate = Box("Crate", {0, 0.5f}, {1, 1});
  // Long enough for the crate to settle and fall asleep.
  Tick(150);
  // If the crate were still awake, the test would say nothing about waking it.
  ASSERT_TRUE(BodyOf(crate)->IsSleeping());
  auto* log = crate->AddComponent<ContactLog>();
  GameObject* blast = Ball("Blast", {0, 0.5f}, 1, std::nullopt);
  blast->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
  Tick();
  EXPECT_EQ(log->Count("enter Blast"), 1);
}

TEST_F(ColliderTest, ConcaveTriggerMadeOfSeveralPiecesEntersOnce) {
  Physics2D::SetGravity({0, 0});
  GameObject* zone = Object("Zone", {0, 0}, T::Static);
  auto* poly = zone->AddComponent<PolygonCollider2D>();
  // A U: the visitor box spans both arms and the base, so it touches several pieces.
  poly->SetPoints({{-2, -1}, {2, -1}, {2, 2}, {1, 2}, {1, 0}, {-1, 0}, {-1, 2}, {-2, 2}});
  poly->SetIsTrigger(true);
  auto* log = zone->AddComponent<ContactLog>();
  // Covers x from -1.8 to 1.8 and y from -0.3 to 0.7, so it meets the base below y = 0 and both
  // arms beyond x = 1 and -1. Contacts must be counted per collider and not per convex piece.
  Box("Visitor", {0, 0.2f}, {3.6f, 1}, T::Dynamic);
  Tick(3);
  EXPECT_EQ(log->events, std::vector<std::string>{"enter Visitor"});
}

TEST_F(ColliderTest, ResizingATouchingTriggerNeitherLeavesNorEnters) {
  Physics2D::SetGravity({0, 0});
  GameObject* blast = Ball("Blast", {0, 0}, 1, T::Kinematic);
  auto* circle = blast->GetComponent<CircleCollider2D>();
  circle->SetIsTrigger(true);
  auto* log = blast->AddComponent<ContactLog>();
  // Its left edge is at x = 0.7: inside radius 1 and radius 3, but outside radius 0.2.
  Box("Crate", {1.2f, 0}, {1, 1});
  Tick(2);
  circle->SetRadius(3);
  // The shape has changed while touching, and swapping it must not show up as an exit followed by
  // an enter.
  Tick(2);
  EXPECT_EQ(log->events, std::vector<std::string>{"enter Crate"});
  circle->SetRadius(0.2f);
  Tick();
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter Crate", "exit Crate"}));
}

TEST_F(ColliderTest, SwitchingToTriggerTurnsTheCollisionIntoATriggerContact) {
  Box("Ground", {0, -0.5f}, {20, 1}, T::Static);
  // The bottom starts 0.01 inside the ground, so the collision begins within the first ticks.
  GameObject* shell = Box("Shell", {0, 0.49f}, {1, 1});
  auto* log = shell->AddComponent<ContactLog>();
  Tick(2);
  ASSERT_EQ(log->events, std::vector<std::string>{"hit Ground"});
  shell->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  Tick(2);
  // The order matters: the collision is closed before the trigger contact opens, so a handler is
  // not left with an unfinished hit.
  EXPECT_EQ(log->events, (std::vector<std::string>{"hit Ground", "leave Ground", "enter Ground"}));
  Tick(20);
  EXPECT_LT(BodyOf(shell)->position().y, 0.2f);  // nothing holds a trigger up
}

TEST_F(ColliderTest, ChildCollidersAreShapesOfTheParentBodyAndHearContactsWithIt) {
  Box("Ground", {0, -0.5f}, {20, 1}, T::Static);
  GameObject* tank = Object("Tank", {0, 3});
  auto* tankLog = tank->AddComponent<ContactLog>();
  GameObject* hull = GameObject::Create("Hull");
  hull->transform()->SetParent(tank->transform());
  hull->transform()->SetLocalPosition({0, -1, 0});
  hull->AddComponent<BoxCollider2D>()->SetSize({2, 1});
  auto* hullLog = hull->AddComponent<ContactLog>();

  // Checked before a tick has run, so attachment has to follow the change of parent at once.
  EXPECT_EQ(hull->GetComponent<BoxCollider2D>()->attachedRigidbody(), BodyOf(tank));
  Tick(60);
  // The hull's bottom (1.5 below the tank) rests on the ground's top.
  EXPECT_NEAR(BodyOf(tank)->position().y, 1.5f, 0.05f);
  EXPECT_NEAR(hull->transform()->position().y, 0.5f, 0.05f);
  // One landing is heard once by the body's object and once by the child that owns the collider.
  EXPECT_EQ(tankLog->Count("hit Ground"), 1);
  EXPECT_EQ(hullLog->Count("hit Ground"), 1);
}

TEST_F(ColliderTest, ABodyAddedAfterItsCollidersTakesThemOver) {
  Box("Ground", {0, -0.5f}, {20, 1}, T::Static);
  GameObject* crate = Box("Crate", {0, 3}, {1, 1}, std::nullopt);
  Tick(5);
  // Without a body the crate is plain scenery and gravity doesn't move it.
  EXPECT_FLOAT_EQ(crate->transform()->position().y, 3);
  // The existing collider has to be handed to the new body, or the crate would fall through the
  // ground.
  crate->AddComponent<Rigidbody2D>();
  EXPECT_EQ(crate->GetComponent<BoxCollider2D>()->attachedRigidbody(), BodyOf(crate));
  Tick(60);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(ColliderTest, ScaleAndOffsetShapeTheBounds) {
  GameObject* crate = Box("Crate", {1, 2}, {1, 2}, T::Static);
  crate->transform()->SetLocalScale({2, 3, 1});
  crate->GetComponent<BoxCollider2D>()->SetOffset({0.5f, 0});
  Tick();
  Bounds2D b = crate->GetComponent<BoxCollider2D>()->bounds();
  // The offset is scaled with the object: 1 + 0.5 * 2 = 2. The size becomes 1 * 2 = 2 by 2 * 3 =
  // 6.
  EXPECT_NEAR(b.center().x, 2, 1e-3f);
  EXPECT_NEAR(b.center().y, 2, 1e-3f);
  EXPECT_NEAR(b.size().x, 2, 0.05f);
  EXPECT_NEAR(b.size().y, 6, 0.05f);
}

TEST_F(ColliderTest, DisabledOrInactiveColliderNeitherTouchesNorOverlaps) {
  GameObject* crate = Box("Crate", {0, 0}, {1, 1}, T::Static);
  auto* box = crate->GetComponent<BoxCollider2D>();
  EXPECT_TRUE(box->OverlapPoint({0.2f, 0.2f}));
  box->SetEnabled(false);
  // No tick runs in this test, so queries must see enabling and activation changes immediately.
  EXPECT_FALSE(box->OverlapPoint({0.2f, 0.2f}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), nullptr);
  box->SetEnabled(true);
  crate->SetActive(false);
  // The collider itself is enabled here; the inactive object is what hides it from the query.
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), nullptr);
  crate->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), box);
}

TEST_F(ColliderTest, ChainPointsSetAtRunTimeRebuildTheSurface) {
  GameObject* ground = Object("Ground", {0, 0}, std::nullopt);
  auto* chain = ground->AddComponent<ChainCollider2D>();
  // Walked right to left, so solid lies below.
  chain->SetPoints({{10, 0}, {-10, 0}});
  GameObject* ball = Ball("Ball", {0, 2}, 0.5f);
  Tick(60);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
  // Takes the support away from a resting ball. It has to start falling again and settle at -3 +
  // 0.5 = -2.5.
  chain->SetPoints({{10, -3}, {-10, -3}});
  Tick(60);
  EXPECT_NEAR(ball->transform()->position().y, -2.5f, 0.05f);
}

}  // namespace
}  // namespace bv::physics_test
