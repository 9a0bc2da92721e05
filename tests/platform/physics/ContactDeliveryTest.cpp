/*
 * Checks when and to whom contact callbacks are delivered, and what handlers may do while they
 * run. Tests hook onHit of a ContactLog, drop a ball on the ground and tick until the log has a
 * hit. Callbacks come after the solver has changed the velocities, yet report the approach speed.
 * Destroy takes effect at the end of the frame, so both sides still hear the contact, whereas
 * DestroyImmediate removes an object at once and silences its pending callbacks.
 */
#include <cmath>

#include "platform/physics/PhysicsTestKit.h"

namespace bv::physics_test {
namespace {

using T = RigidbodyType2D;

// Remembers the ball's velocity as the last step before contact began.
class VelocityProbe : public Behaviour {
 public:
  Vector2 lastSeen;
  // Runs before the solver within a step, so a contact handler of that step finds the approach
  // velocity here, still without the step's own gravity.
  void FixedUpdate() override { lastSeen = GetComponent<Rigidbody2D>()->velocity(); }
};

class ContactDeliveryTest : public PhysicsFixture {};

TEST_F(ContactDeliveryTest, CollisionEnterCarriesTheApproachSpeedNotTheBounce) {
  GameObject* ground = Box("Ground", {0, -0.5f}, {20, 1}, std::nullopt);
  GameObject* ball = Ball("Ball", {0, 5}, 0.5f);
  ball->GetComponent<CircleCollider2D>()->SetBounciness(0.8f);
  auto* probe = ball->AddComponent<VelocityProbe>();
  auto* ballLog = ball->AddComponent<ContactLog>();
  auto* groundLog = ground->AddComponent<ContactLog>();
  Vector2 atImpact, afterImpact;
  // Both velocities are copied inside the handler, because by the time Tick returns they can no
  // longer be told apart by moment.
  ballLog->onHit = [&](const Collision2D&) {
    atImpact = probe->lastSeen;
    afterImpact = BodyOf(ball)->velocity();
  };
  // Stops at the first hit, so later bounces don't add entries. The limit of 100 keeps a missed
  // contact from looping forever.
  for (int i = 0; i < 100 && ballLog->hits.empty(); ++i) Tick();
  ASSERT_EQ(ballLog->hits.size(), 1u);
  ASSERT_EQ(groundLog->hits.size(), 1u);

  // About sqrt(2 g h) for the 4.5 units it fell; the solver has already sent it back up.
  EXPECT_NEAR(atImpact.y, -std::sqrt(2 * 9.81f * 4.5f), 0.5f);
  EXPECT_GT(afterImpact.y, 0);
  const Collision2D& mine = ballLog->hits[0];
  // Ground minus ball, so upwards: what it had before that step, give or take that step's gravity.
  const float oneStepOfGravity = 9.81f * Time::fixedDeltaTime();
  // The step's gravity is added before the collision is solved, which makes the reported speed a
  // little higher than the probe's. With a step of 0.02 s that is about 0.2.
  EXPECT_NEAR(mine.relativeVelocity.y, -atImpact.y, oneStepOfGravity + 1e-3f);
  EXPECT_GT(mine.relativeVelocity.y, -atImpact.y - 1e-3f);
  // Seen from the receiver, otherCollider is its own collider and rigidbody belongs to the
  // partner. The ground has no body, hence the null below.
  EXPECT_EQ(mine.otherCollider, ball->GetComponent<CircleCollider2D>());
  EXPECT_EQ(mine.rigidbody, nullptr);
  // The contact array is read next, so an empty one must stop the test here.
  ASSERT_GE(mine.contactCount, 1);
  EXPECT_NEAR(mine.contacts[0].normal.y, 1, 1e-4f);  // from the ground towards the ball
  EXPECT_NEAR(mine.contacts[0].point.y, 0, 0.05f);
  const Collision2D& theirs = groundLog->hits[0];
  // The two sides get mirrored data: the same speed and normal with opposite signs.
  EXPECT_NEAR(theirs.relativeVelocity.y, -mine.relativeVelocity.y, 1e-5f);
  EXPECT_EQ(theirs.rigidbody, BodyOf(ball));
  EXPECT_NEAR(theirs.contacts[0].normal.y, -1, 1e-4f);
}

TEST_F(ContactDeliveryTest, ObjectDestroyedByAnEarlierHandlerStillHearsThatStepAndLivesToFrameEnd) {
  GameObject* ground = Box("Ground", {0, -0.5f}, {20, 1}, T::Static);
  // The ball's lowest point is 0.05 above the ground, so it lands within a few steps.
  GameObject* ball = Ball("Ball", {0, 0.55f}, 0.5f);
  auto* groundLog = ground->AddComponent<ContactLog>();
  Ref<GameObject> ballRef = ball;
  bool aliveAfterContact = false;
  groundLog->onHit = [&](const Collision2D& c) {
    Destroy(c.gameObject);
    // Read straight after Destroy, to show that the object outlives the call.
    aliveAfterContact = static_cast<bool>(ballRef);
  };
  for (int i = 0; i < 20 && groundLog->hits.empty(); ++i) Tick();
  ASSERT_EQ(groundLog->hits.size(), 1u);
  EXPECT_TRUE(aliveAfterContact);
  EXPECT_FALSE(ballRef);  // gone once that frame ended
  // Destroying the partner also ends the contact, and the survivor hears that within the same
  // frame.
  EXPECT_EQ(groundLog->events, (std::vector<std::string>{"hit Ball", "leave Ball"}));
}

TEST_F(ContactDeliveryTest, BothSidesHearAContactEvenWhenTheFirstHandlerDestroysTheOther) {
  // Each side destroys the other; whichever handler runs second belongs to an object already
  // destroyed, and still hears that step's contact.
  GameObject* ground = Box("Ground", {0, -0.5f}, {20, 1}, T::Static);
  GameObject* ball = Ball("Ball", {0, 0.55f}, 0.5f);
  int heard = 0;
  for (GameObject* side : {ground, ball}) {
    side->AddComponent<ContactLog>()->onHit = [&](const Collision2D& c) {
      ++heard;
      Destroy(c.gameObject);
    };
  }
  Tick(5);
  // Exactly two: fewer would mean a side was skipped after being destroyed, more that a contact
  // was delivered twice.
  EXPECT_EQ(heard, 2);
}

TEST_F(ContactDeliveryTest, HandlerMayDeleteBodiesAndMakeNewOnesDuringDelivery) {
  GameObject* ground = Box("Ground", {0, -0.5f}, {20, 1}, T::Static);
  // Two balls land in the same step; the ground's first handler deletes both at once.
  GameObject* left = Ball("Left", {-2, 0.55f}, 0.5f);
  GameObject* right = Ball("Right", {2, 0.55f}, 0.5f);
  bool deleted = false;
  // Adds 1 just when a ball's handler runs after the deletion. One that ran earlier adds 0, so the
  // test doesn't depend on which side is served first.
  int ranAfterDeletion = 0;
  for (GameObject* b : {left, right})
    b->AddComponent<ContactLog>()->onHit = [&](const Collision2D&) { ranAfterDeletion += deleted; };
  std::vector<Ref<GameObject>> spawned;
  auto* log = ground->AddComponent<ContactLog>();
  log->onHit = [&](const Collision2D& c) {
    // Has to be read before the deletions, because the partner is one of the two balls.
    Vector2 where = c.gameObject->transform()->position();
    Engine::DestroyImmediate(left);
    Engine::DestroyImmediate(right);
    // This handler stays installed and may run again when the spawned ball lands; the old pointers
    // would then refer to deleted objects.
    left = right = nullptr;
    deleted = true;
    spawned.push_back(Ball("Spawned", where + Vector2{0, 3}, 0.25f));
    // Switching the type there and back makes the physics change a body in the middle of delivery,
    // and it must still fall afterwards.
    BodyOf(spawned.back())->SetBodyType(T::Static);
    BodyOf(spawned.back())->SetBodyType(T::Dynamic);
  };
  for (int i = 0; i < 10 && log->hits.empty(); ++i) Tick();
  ASSERT_EQ(log->hits.size(), 1u);
  // The second ball touched down in the same step, but its waiting callback must not run on a
  // deleted object.
  EXPECT_EQ(ranAfterDeletion, 0);
  ASSERT_EQ(spawned.size(), 1u);
  // Enough time for a fall of about 3 units, which takes roughly 40 steps of 0.02 s.
  Tick(60);
  ASSERT_TRUE(spawned[0]);
  EXPECT_NEAR(spawned[0]->transform()->position().y, 0.25f, 0.05f);
  EXPECT_EQ(log->Count("hit Spawned"), 1);
}

TEST_F(ContactDeliveryTest, LeavingIsHeardWhenThePartnerIsDestroyed) {
  GameObject* zone = Box("Zone", {0, 0}, {4, 4}, T::Static, true);
  auto* log = zone->AddComponent<ContactLog>();
  // Kinematic, so gravity doesn't carry it out of the zone and cause an exit of its own.
  GameObject* crate = Box("Crate", {0, 0}, {1, 1}, T::Kinematic);
  Tick();
  ASSERT_EQ(log->events, std::vector<std::string>{"enter Crate"});
  Destroy(crate);
  Tick();
  // The exit still carries the crate's name, so the partner has to be readable when leaving is
  // reported.
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter Crate", "exit Crate"}));
}

TEST_F(ContactDeliveryTest, ContactsGoToTheColliderObjectAndTheBodyObject) {
  Box("Ground", {0, -0.5f}, {20, 1}, T::Static);
  GameObject* tank = Object("Tank", {0, 1});
  // A trigger without a body of its own; as a child it becomes the sole shape of the tank's body.
  GameObject* sensor = Box("Sensor", {0, 1}, {1, 1}, std::nullopt, true);
  sensor->transform()->SetParent(tank->transform());
  auto* tankLog = tank->AddComponent<ContactLog>();
  auto* sensorLog = sensor->AddComponent<ContactLog>();
  // Nothing holds a trigger up, so the tank falls through the ground. Counting enters alone keeps
  // the later exit out of the result.
  Tick(60);
  EXPECT_EQ(tankLog->Count("enter Ground"), 1);
  EXPECT_EQ(sensorLog->Count("enter Ground"), 1);
}

}  // namespace
}  // namespace bv::physics_test
