#pragma once

namespace bv {

class FieldVisitor;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Flags: which degrees of freedom a body keeps still.
enum class RigidbodyConstraints2D : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
inline RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
inline RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
inline RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
  return static_cast<RigidbodyConstraints2D>(~static_cast<int>(a) & 7);
}
inline bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A joint motor: target speed in degrees per second (counter-clockwise positive) and the
// largest torque it may use to get there.
struct JointMotor2D {
  float motorSpeed = 0;
  float maxMotorTorque = 10000;
  void Fields(FieldVisitor& v);
};

// A wheel's spring: oscillation frequency in hertz, damping ratio, and the direction it works
// along in degrees (90: straight up from the body).
struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2;
  float angle = 90;
  void Fields(FieldVisitor& v);
};

// Hinge limits in degrees, relative to the bodies' angle when the joint was made.
struct JointAngleLimits2D {
  float min = 0;
  float max = 359;
  void Fields(FieldVisitor& v);
};

// Whether an effector pushes each body once at its centre of mass, or each collider at its centre.
enum class EffectorSelection2D { Rigidbody = 0, Collider = 1 };

// How a point effector's force falls off with distance.
enum class EffectorForceMode2D { Constant = 0, InverseLinear = 1, InverseSquared = 2 };

}  // namespace bv
