#pragma once
// Physics-internal: included by physics sources only.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

class b2Body;
class b2World;

namespace bv {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One physics body and what keeps it in step with its object: the Rigidbody2D's body, or the
// static body of an object that only has colliders.
class BodyHost {
 public:
  BodyHost(b2World& world, GameObject* owner, Rigidbody2D* rigidbody);
  void Destroy();  // the b2Body goes; the host is forgotten by its owner

  GameObject* owner = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null: the static body of a collider-only object
  b2Body* body = nullptr;
  std::vector<Collider2D*> colliders;
  int listIndex = -1;

  uint32_t syncedVersion = 0;  // ChainVersion of the owner's transform at the last sync
  Vector3 syncedScale{1, 1, 1};
  bool wakeNeighbours = false;  // a non-dynamic body appeared or moved: wake sleepers around it
  bool wakeRebuilt = false;     // only some of its colliders were rebuilt
  bool fresh = true;            // not yet stepped: queries sync it first

  // Step state of a Rigidbody2D.
  bool hasMoveTarget = false;
  Vector2 moveTarget;
  bool hasRotationTarget = false;
  float rotationTarget = 0;  // degrees
  bool arriving = false;     // a kinematic move: land exactly on the target after the step
  bool restoreVelocity = false;
  Vector2 savedVelocity;
  bool restoreAngular = false;
  float savedAngular = 0;
  Vector2 frozenPosition;

  // Before a step: follow the transform if game code moved it (or a parent). True if it had.
  bool SyncFromTransform();
  // After a step.
  void WriteToTransform();
  void RecordTransform();
  void ApplyMass();
  void UpdateEnabled();
  void Teleport(Vector2 p, float radians);
  bool IsStatic() const;
};

// Sum of the versions of t and its parents below stop: changes whenever any of them moved.
uint32_t ChainVersion(const Transform* t, const Transform* stop = nullptr);

}  // namespace bv

namespace bv {
// The nearest Rigidbody2D with a body, on the object or up its parents.
Rigidbody2D* NearestBody(GameObject* go);
}  // namespace bv
