#pragma once
// Physics-internal: included by physics sources only.
#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/detail/BodyHost.h"
#include "platform/physics/detail/ContactTracker.h"

namespace bv {

class Collider2D;
class Effector2D;
class GameObject;
class Joint2D;

// The Box2D world and everything registered with it. Made on first use (which also adds the
// physics system to the engine), dropped by the engine's reset.
class PhysicsWorld {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  static PhysicsWorld& Get();
  static PhysicsWorld* Current();
  static void Drop();

  b2World& world() { return *world_; }
  // No body, collider or joint lives in it.
  bool Empty() const { return hosts_.empty() && joints_.empty(); }
  b2Body* ground() { return ground_; }
  ContactTracker& contacts() { return contacts_; }

  BodyHost* AddHost(GameObject* owner, Rigidbody2D* rigidbody);
  void RemoveHost(BodyHost* host);
  // The static body of an object without a Rigidbody2D above it.
  BodyHost* StaticHostFor(GameObject* owner);
  void ReleaseIfEmpty(BodyHost* host);

  void ColliderAttached(Collider2D* c);
  void ColliderDetached(Collider2D* c);
  void TriggerChanged(Collider2D* c);
  void AddJoint(Joint2D* j);
  void RemoveJoint(Joint2D* j);
  void QueueJoint(Joint2D* j);
  void AddEffector(Effector2D* e);
  void RemoveEffector(Effector2D* e);
  const std::vector<Collider2D*>& pointAnswering() const { return pointAnswering_; }

  void Step(float dt);
  // Queries see bodies made since the last step where their transforms now are.
  void SyncFresh();
  void SyncAll();
  void Refilter();
  void SetGravity(Vector2 g);

 private:
  PhysicsWorld();
  ~PhysicsWorld();
  void PreStep(float dt);
  void PostStep();
  void WakeAround(BodyHost& host);
  void SweepTriggers();

  class JointListener final : public b2DestructionListener {
   public:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
  };

  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  ContactTracker contacts_;
  JointListener jointListener_;
  std::vector<BodyHost*> hosts_;
  std::vector<BodyHost*> fresh_;
  std::unordered_map<GameObject*, BodyHost*> staticHosts_;
  std::vector<Collider2D*> triggers_;
  std::vector<Collider2D*> compound_;
  std::vector<Collider2D*> pointAnswering_;
  std::vector<Joint2D*> joints_;
  std::vector<Joint2D*> pendingJoints_;
  std::vector<Effector2D*> effectors_;
  std::vector<std::pair<int, BodyHost*>> nested_;  // reused each step
  float lastDt_ = 0.02f;
};

}  // namespace bv
