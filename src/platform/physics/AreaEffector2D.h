#pragma once
#include "platform/physics/Effector2D.h"
#include "platform/physics/PhysicsTypes.h"

namespace bv {

// Pushes everything inside along one direction.
class AreaEffector2D final : public Effector2D {
 public:
  // Degrees; relative to the object's rotation unless useGlobalAngle.
  float forceAngle() const { return forceAngle_; }
  void SetForceAngle(float degrees) { forceAngle_ = degrees; }
  bool useGlobalAngle() const { return useGlobalAngle_; }
  void SetUseGlobalAngle(bool global) { useGlobalAngle_ = global; }
  // The world direction of the push; setting it sets a global angle.
  Vector2 forceDirection() const;
  void SetForceDirection(Vector2 worldDirection);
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

 protected:
  bool TargetsColliders() const override { return forceTarget_ == EffectorSelection2D::Collider; }
  void Push(Rigidbody2D& body, Collider2D& collider, Vector2 point, float dt) override;

 private:
  float forceAngle_ = 0;
  bool useGlobalAngle_ = false;
  float forceMagnitude_ = 0;
  float forceVariation_ = 0;
  EffectorSelection2D forceTarget_ = EffectorSelection2D::Rigidbody;
  float drag_ = 0;
  float angularDrag_ = 0;
};

}  // namespace bv
