#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace bv {

class Collider2D;
class Rigidbody2D;

// Pushes the dynamic bodies inside the trigger colliders on its object that are marked
// usedByEffector, every physics step before the world steps. Its own body is never pushed.
class Effector2D : public Component {
 public:
  ~Effector2D() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Which layers it acts on: the mask when useColliderMask, else the collision matrix.
  bool useColliderMask() const { return useColliderMask_; }
  void SetUseColliderMask(bool use) { useColliderMask_ = use; }
  unsigned colliderMask() const { return static_cast<unsigned>(colliderMask_); }
  void SetColliderMask(unsigned mask) { colliderMask_ = static_cast<int>(mask); }
  // Strength, a random extra share of it, what is pushed, and the drag inside.
  float forceMagnitude() const { return forceMagnitude_; }
  void SetForceMagnitude(float m) { forceMagnitude_ = m; }
  float forceVariation() const { return forceVariation_; }
  void SetForceVariation(float v) { forceVariation_ = v; }
  EffectorSelection2D forceTarget() const { return forceTarget_; }
  void SetForceTarget(EffectorSelection2D t) { forceTarget_ = t; }
  float drag() const { return drag_; }
  void SetDrag(float d) { drag_ = d; }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d) { angularDrag_ = d; }

  void Fields(FieldVisitor& v) override;
  void OnAttach() override;
  void OnDetach() override;

 protected:
  // Whether each body is pushed once at its centre of mass or each collider at its centre.
  bool TargetsColliders() const { return forceTarget_ == EffectorSelection2D::Collider; }
  // One push: point is the body's centre of mass or the collider's centre.
  virtual void Push(Rigidbody2D& body, Collider2D& collider, Vector2 point, float dt) = 0;
  // Drag as a force for one step, the same slowing a body's own drag would give.
  static void ApplyDrag(Rigidbody2D& body, float drag, float angularDrag, float dt);
  // magnitude plus a random share of variation (its sign kept, so a negative one pulls back).
  static float Vary(float magnitude, float variation);

 private:
  friend class PhysicsWorld;
  void Step(float dt);

  struct Target {
    Rigidbody2D* body;
    Collider2D* collider;
    const void* physicsBody;
  };
  std::vector<Target> targets_;  // kept between steps so pushing allocates nothing

  bool enabled_ = true;
  bool useColliderMask_ = false;
  int colliderMask_ = -1;

 protected:
  float forceMagnitude_ = 0;
  float forceVariation_ = 0;
  EffectorSelection2D forceTarget_ = EffectorSelection2D::Rigidbody;
  float drag_ = 0;
  float angularDrag_ = 0;
};

}  // namespace bv
