#pragma once
#include "platform/physics/Effector2D.h"
#include "platform/physics/PhysicsTypes.h"

namespace bv {

// Pushes everything inside straight away from the object's position (a negative magnitude
// pulls towards it).
class PointEffector2D final : public Effector2D {
 public:
  // Constant ignores the distance; the inverse modes divide by it (scaled by distanceScale,
  // never below 0.1) once or twice.
  EffectorForceMode2D forceMode() const { return forceMode_; }
  void SetForceMode(EffectorForceMode2D m) { forceMode_ = m; }
  float distanceScale() const { return distanceScale_; }
  void SetDistanceScale(float s) { distanceScale_ = s; }

  void Fields(FieldVisitor& v) override;

 protected:
  void Push(Rigidbody2D& body, Collider2D& collider, Vector2 point, float dt) override;

 private:
  EffectorForceMode2D forceMode_ = EffectorForceMode2D::Constant;
  float distanceScale_ = 1;
};

}  // namespace bv
