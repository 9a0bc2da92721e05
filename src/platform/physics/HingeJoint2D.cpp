/*
 * Implements the hinge as a Box2D revolute joint, with degrees on the outside and radians inside.
 * Limits and motor settings live in the fields, which are the lasting copy: CreatePhysicsJoint
 * reads them for a new joint, and the setters also write them to a live one, so changing them
 * never needs the joint to be made again.
 */
#include "platform/physics/HingeJoint2D.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/detail/B2Convert.h"

namespace bv {

BV_COMPONENT(HingeJoint2D);

void HingeJoint2D::Fields(FieldVisitor& v) {
  Joint2D::Fields(v);
  v("useLimits", useLimits_);
  v("limits", limits_);
  v("useMotor", useMotor_);
  v("motor", motor_);
}

b2Joint* HingeJoint2D::CreatePhysicsJoint(b2World& world, b2Body* a, b2Body* b, Vector2 anchorA,
                                          Vector2 anchorB) {
  b2RevoluteJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = a->GetLocalPoint(ToB2(anchorA));
  def.localAnchorB = b->GetLocalPoint(ToB2(anchorB));
  // Makes the present pose angle zero: with a at 30 degrees and b at 75 the reference is 45, and
  // jointAngle starts at 0. A joint made again later measures from the pose at that time.
  def.referenceAngle = b->GetAngle() - a->GetAngle();
  def.enableLimit = useLimits_;
  // Box2D wants lower no greater than upper, so limits given as 45 and -45 are swapped to -45 and
  // 45.
  def.lowerAngle = std::min(limits_.min, limits_.max) * Mathf::Deg2Rad;
  def.upperAngle = std::max(limits_.min, limits_.max) * Mathf::Deg2Rad;
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * Mathf::Deg2Rad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  def.collideConnected = enableCollision();
  return world.CreateJoint(&def);
}

void HingeJoint2D::ApplyLimits() {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  // Without a live joint the fields are enough, since the next one is built from them.
  if (!j) return;
  j->EnableLimit(useLimits_);
  j->SetLimits(std::min(limits_.min, limits_.max) * Mathf::Deg2Rad,
               std::max(limits_.min, limits_.max) * Mathf::Deg2Rad);
}

void HingeJoint2D::ApplyMotor() {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  if (!j) return;
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(motor_.motorSpeed * Mathf::Deg2Rad);
  j->SetMaxMotorTorque(motor_.maxMotorTorque);
}

void HingeJoint2D::SetUseLimits(bool use) {
  useLimits_ = use;
  ApplyLimits();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  limits_ = limits;
  ApplyLimits();
}

void HingeJoint2D::SetUseMotor(bool use) {
  useMotor_ = use;
  ApplyMotor();
}

void HingeJoint2D::SetMotor(JointMotor2D m) {
  motor_ = m;
  ApplyMotor();
}

float HingeJoint2D::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  return j ? j->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  return j ? j->GetJointSpeed() * Mathf::Rad2Deg : 0.0f;
}

}  // namespace bv
