#pragma once
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsTypes.h"

namespace bv {

// Lets connectedBody turn about the anchor, optionally within limits and driven by a motor.
class HingeJoint2D final : public Joint2D {
 public:
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D m);

  // Degrees and degrees per second, relative to the angle when the joint was made.
  float jointAngle() const;
  float jointSpeed() const;

  void Fields(FieldVisitor& v) override;

 protected:
  b2Joint* CreatePhysicsJoint(b2World& world, b2Body* a, b2Body* b, Vector2 anchorA,
                              Vector2 anchorB) override;

 private:
  void ApplyLimits();
  void ApplyMotor();

  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

}  // namespace bv
