/*
 * Keeps the suspension and motor settings and mirrors them into a Box2D wheel joint while one
 * exists. CreatePhysicsJoint reads all of them when the joint is made; later changes go through
 * ApplySpring or ApplyMotor, except a new suspension angle, which needs a new joint. Without a
 * joint the setters only store their values, and the readings are zero.
 */
#include "platform/physics/WheelJoint2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/detail/B2Convert.h"

namespace bv {

BV_COMPONENT(WheelJoint2D);

void WheelJoint2D::Fields(FieldVisitor& v) {
  Joint2D::Fields(v);
  v("suspension", suspension_);
  v("useMotor", useMotor_);
  v("motor", motor_);
}

b2Joint* WheelJoint2D::CreatePhysicsJoint(b2World& world, b2Body* a, b2Body* b, Vector2 anchorA,
                                          Vector2 anchorB) {
  b2WheelJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = a->GetLocalPoint(ToB2(anchorA));
  def.localAnchorB = b->GetLocalPoint(ToB2(anchorB));
  // The suspension angle is a world angle when the joint is made.
  Vector2 axis = Vector2::Rotate({1, 0}, suspension_.angle);
  // Stored in body a's frame, so the axis turns with it: angle 90 with the body at 30 degrees
  // gives a local axis at 60.
  def.localAxisA = a->GetLocalVector(ToB2(axis));
  def.localAxisA.Normalize();
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * Mathf::Deg2Rad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  // Stiffness depends on both masses. Two dynamic bodies of mass 1 have a reduced mass of 0.5, so
  // 2 Hz and ratio 0.7 give a stiffness of about 79 and damping of about 8.8.
  b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio, a,
                    b);
  def.collideConnected = enableCollision();
  return world.CreateJoint(&def);
}

// Works from the bodies' masses at the time of the call; a later mass change does not reach the
// spring by itself.
void WheelJoint2D::ApplySpring() {
  auto* j = static_cast<b2WheelJoint*>(joint());
  if (!j) return;
  float stiffness = 0, damping = 0;
  b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio,
                    j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

void WheelJoint2D::ApplyMotor() {
  auto* j = static_cast<b2WheelJoint*>(joint());
  if (!j) return;
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(motor_.motorSpeed * Mathf::Deg2Rad);
  j->SetMaxMotorTorque(motor_.maxMotorTorque);
}

void WheelJoint2D::SetSuspension(JointSuspension2D s) {
  bool turned = s.angle != suspension_.angle;
  suspension_ = s;
  // Box2D has no setter for the axis of a live wheel joint, so only a changed angle pays for a new
  // one.
  if (turned) {
    Recreate();
  } else {
    ApplySpring();
  }
}

void WheelJoint2D::SetUseMotor(bool use) {
  useMotor_ = use;
  ApplyMotor();
}

void WheelJoint2D::SetMotor(JointMotor2D m) {
  motor_ = m;
  ApplyMotor();
}

void WheelJoint2D::SetMotorSpeed(float degreesPerSecond) {
  motor_.motorSpeed = degreesPerSecond;
  ApplyMotor();
}

void WheelJoint2D::SetMaxMotorTorque(float torque) {
  motor_.maxMotorTorque = torque;
  ApplyMotor();
}

float WheelJoint2D::jointSpeed() const {
  auto* j = static_cast<b2WheelJoint*>(joint());
  return j ? j->GetJointAngularSpeed() * Mathf::Rad2Deg : 0.0f;
}

float WheelJoint2D::jointTranslation() const {
  auto* j = static_cast<b2WheelJoint*>(joint());
  return j ? j->GetJointTranslation() : 0.0f;
}

}  // namespace bv
