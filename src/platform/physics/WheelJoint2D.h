#pragma once
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsTypes.h"

namespace bv {

// A wheel on a spring: connectedBody rolls about the anchor and slides along the suspension
// angle against the spring; the motor turns it. Everything can be changed at run time.
class WheelJoint2D final : public Joint2D {
 public:
  JointSuspension2D suspension() const { return suspension_; }
  void SetSuspension(JointSuspension2D s);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D m);
  float motorSpeed() const { return motor_.motorSpeed; }
  void SetMotorSpeed(float degreesPerSecond);
  void SetMaxMotorTorque(float torque);

  // The wheel's spin relative to this body, degrees per second.
  float jointSpeed() const;
  float jointTranslation() const;

  void Fields(FieldVisitor& v) override;

 protected:
  b2Joint* CreatePhysicsJoint(b2World& world, b2Body* a, b2Body* b, Vector2 anchorA,
                              Vector2 anchorB) override;

 private:
  void ApplySpring();
  void ApplyMotor();

  JointSuspension2D suspension_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

}  // namespace bv
