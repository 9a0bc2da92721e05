#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class b2Body;
class b2Joint;
class b2World;

namespace bv {

class Rigidbody2D;

// A joint between the Rigidbody2D on this object and connectedBody (or a fixed point in the
// world when there is none). It is made once both bodies exist, destroyed while disabled or
// inactive and made again when enabled. When a body it joins is destroyed the joint is gone:
// isBroken() turns true and it is never touched again.
class Joint2D : public Component {
 public:
  ~Joint2D() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  Rigidbody2D* attachedRigidbody() const;
  Rigidbody2D* connectedBody() const;
  void SetConnectedBody(Rigidbody2D* body);
  // In this object's local units.
  Vector2 anchor() const { return anchor_; }
  void SetAnchor(Vector2 anchor);
  // In the connected object's local units (world units without a connected body).
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector2 anchor);
  // When set, connectedAnchor is worked out from anchor when the joint is made.
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on) { autoConfigureConnectedAnchor_ = on; }
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);

  // True while the physics joint exists.
  bool isJointAlive() const { return joint_ != nullptr; }
  // A body it joined was destroyed.
  bool isBroken() const { return broken_; }
  Vector2 reactionForce() const;
  float reactionTorque() const;

  void Fields(FieldVisitor& v) override;
  void OnAttach() override;
  void OnActiveChanged(bool active) override;
  void OnDetach() override;

 protected:
  // Makes the Box2D joint between a (this object's body) and b at the given world anchors.
  virtual b2Joint* CreatePhysicsJoint(b2World& world, b2Body* a, b2Body* b, Vector2 anchorA,
                                      Vector2 anchorB) = 0;
  b2Joint* joint() const { return joint_; }
  // After a change that a live joint cannot take: made anew.
  void Recreate();

 private:
  friend class PhysicsWorld;
  // False while a body it needs is not there yet.
  bool TryCreate();
  void DestroyJoint();
  bool Wanted() const;

  b2Joint* joint_ = nullptr;
  bool broken_ = false;
  bool attached_ = false;
  bool warned_ = false;

  bool enabled_ = true;
  Ref<Rigidbody2D> connectedBody_;
  Vector2 anchor_;
  Vector2 connectedAnchor_;
  bool autoConfigureConnectedAnchor_ = true;
  bool enableCollision_ = false;
};

}  // namespace bv
