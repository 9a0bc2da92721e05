#pragma once
#include "platform/physics/Effector2D.h"
#include "platform/physics/PhysicsTypes.h"

namespace bv {

// Pushes everything inside straight away from the object's position (a negative magnitude
// pulls towards it).
class PointEffector2D final : public Effector2D {
 public:
  float forceMagnitude() const { return forceMagnitude_; }
  void SetForceMagnitude(float m) { forceMagnitude_ = m; }
  float forceVariation() const { return forceVariation_; }
  void SetForceVariation(float v) { forceVariation_ = v; }
  // Constant ignores the distance; the inverse modes divide by it (scaled by distanceScale,
  // never below 0.1) once or twice.
  EffectorForceMode2D forceMode() const { return forceMode_; }
  void SetForceMode(EffectorForceMode2D m) { forceMode_ = m; }
  float distanceScale() const { return distanceScale_; }
  void SetDistanceScale(float s) { distanceScale_ = s; }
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
  float forceMagnitude_ = 0;
  float forceVariation_ = 0;
  EffectorForceMode2D forceMode_ = EffectorForceMode2D::Constant;
  float distanceScale_ = 1;
  EffectorSelection2D forceTarget_ = EffectorSelection2D::Rigidbody;
  float drag_ = 0;
  float angularDrag_ = 0;
};

}  // namespace bv
