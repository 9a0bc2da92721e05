#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace bv {

class BodyHost;
class GameObject;

// A physics body. It follows its object's world transform: when game code moves the transform
// the body is teleported there before the next step, and after each step the transform is set
// from the body. Colliders on this object and on children without a body of their own are its
// shapes. Forces last one step; there are no impulses.
class Rigidbody2D final : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic);
  // A body that is not simulated takes part in nothing: no contacts, no queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  // The mass is set directly; the colliders' densities only share it out. With useAutoMass the
  // mass comes from the densities and areas instead.
  float mass() const { return mass_; }
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool autoMass);
  float inertia() const;
  Vector2 worldCenterOfMass() const;

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints);
  bool freezeRotation() const {
    return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
  }
  void SetFreezeRotation(bool freeze);
  // Continuous collision against other moving bodies, for small fast things.
  bool isBullet() const { return bullet_; }
  void SetBullet(bool bullet);

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  Vector2 GetPointVelocity(Vector2 worldPoint) const;

  // The body's pose; setting it teleports the body and its transform at once.
  Vector2 position() const;
  void SetPosition(Vector2 p);
  float rotation() const;
  void SetRotation(float degrees);
  // Moves the body there during the next step by velocity, so contacts on the way still act.
  void MovePosition(Vector2 p);
  void MoveRotation(float degrees);

  // Continuous for the next step only; gravity and drag act besides.
  void AddForce(Vector2 force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint);
  void AddTorque(float torque);

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void WakeUp();
  void Sleep();

  void Fields(FieldVisitor& v) override;
  void OnAttach() override;
  void OnActiveChanged(bool active) override;
  void OnDetach() override;

 private:
  friend class BodyHost;
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class Joint2D;
  friend Rigidbody2D* NearestBody(GameObject* go);

  void UpdateEnabled();

  BodyHost* host_ = nullptr;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  bool bullet_ = false;
};

}  // namespace bv
