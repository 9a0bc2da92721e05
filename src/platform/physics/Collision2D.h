#pragma once
#include "platform/engine/Math.h"

namespace bv {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One point of a contact, as seen by the receiving collider: the normal points from the other
// collider towards this one.
struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;
  float separation = 0;
};

// What a collision hook receives. The pointers are valid for the duration of the call.
struct Collision2D {
  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // the receiving behaviour's own collider
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body; null for plain scenery
  Rigidbody2D* otherRigidbody = nullptr;  // the receiving collider's body
  GameObject* gameObject = nullptr;       // the other collider's object
  Transform* transform = nullptr;
  // The other body's velocity minus ours, taken before the solver answered the impact.
  Vector2 relativeVelocity;
  ContactPoint2D contacts[2];
  int contactCount = 0;

  const ContactPoint2D& GetContact(int i) const { return contacts[i]; }
};

}  // namespace bv
