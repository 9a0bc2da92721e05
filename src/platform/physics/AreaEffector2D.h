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

  void Fields(FieldVisitor& v) override;

 protected:
  void Push(Rigidbody2D& body, Collider2D& collider, Vector2 point, float dt) override;

 private:
  float forceAngle_ = 0;
  bool useGlobalAngle_ = false;
};

}  // namespace bv
