#pragma once
#include "platform/engine/Math.h"

namespace bv {

class Collider2D;
class Rigidbody2D;
class Transform;

// One hit of a ray cast; false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // of the cast distance

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace bv
