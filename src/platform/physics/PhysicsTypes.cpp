/*
 * Hands each struct's members to a FieldVisitor under fixed names, so the visitor's work with them
 * needs no code per struct.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/engine/FieldVisitor.h"

namespace bv {

void JointMotor2D::Fields(FieldVisitor& v) {
  v("motorSpeed", motorSpeed);
  v("maxMotorTorque", maxMotorTorque);
}

void JointSuspension2D::Fields(FieldVisitor& v) {
  v("dampingRatio", dampingRatio);
  v("frequency", frequency);
  v("angle", angle);
}

void JointAngleLimits2D::Fields(FieldVisitor& v) {
  v("min", min);
  v("max", max);
}

}  // namespace bv
