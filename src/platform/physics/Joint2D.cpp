/*
 * Keeps a Box2D joint in step with the component's state. Attaching, activating, enabling and
 * connecting a body all lead to TryCreate, and when that reports a body is not ready the joint is
 * queued with the physics world. Deactivating, disabling and detaching lead to DestroyJoint.
 * Changes to anchors or collision go through Recreate, which replaces a live joint and otherwise
 * leaves the new values for the next creation.
 */
#include "platform/physics/Joint2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/B2Convert.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace bv {

Joint2D::~Joint2D() = default;

void Joint2D::Fields(FieldVisitor& v) {
  v("enabled", enabled_);
  v("connectedBody", connectedBody_);
  v("anchor", anchor_);
  v("connectedAnchor", connectedAnchor_);
  v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
  v("enableCollision", enableCollision_);
}

void Joint2D::OnAttach() {
  if (attached_) return;
  attached_ = true;
  PhysicsWorld& w = PhysicsWorld::Get();
  w.AddJoint(this);
  // Bodies further down the same template attach after us: wait for them.
  if (!TryCreate()) w.QueueJoint(this);
}

void Joint2D::OnActiveChanged(bool active) {
  if (!attached_) return;
  if (!active) {
    DestroyJoint();
  } else if (!TryCreate()) {
    PhysicsWorld::Get().QueueJoint(this);
  }
}

void Joint2D::OnDetach() {
  if (!attached_) return;
  attached_ = false;
  DestroyJoint();
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveJoint(this);
}

bool Joint2D::Wanted() const {
  return attached_ && enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Joint2D::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!attached_) return;
  if (!enabled) {
    DestroyJoint();
  } else if (!TryCreate()) {
    PhysicsWorld::Get().QueueJoint(this);
  }
}

bool Joint2D::TryCreate() {
  // True means there is nothing to wait for, not that a joint exists: unwanted, misconfigured and
  // broken joints return it too, which keeps them out of the queue.
  if (joint_ || !Wanted()) return true;
  PhysicsWorld& w = PhysicsWorld::Get();
  Rigidbody2D* own = GetComponent<Rigidbody2D>();
  if (!own) {
    if (!warned_)
      BV_LOG(Warning, "physics",
             "'" << gameObject()->name << "': a joint needs a Rigidbody2D on its object");
    warned_ = true;
    return true;
  }
  if (!own->host_) return false;
  b2Body* a = own->host_->body;
  b2Body* b = w.ground();
  Transform* other = nullptr;
  // An id that is set but no longer resolves means the body was destroyed; an empty id means the
  // joint is to the world's ground body.
  if (connectedBody_.Id() != ObjectId{}) {
    Rigidbody2D* rb = connectedBody_.Get();
    if (!rb) {
      broken_ = true;  // it was set, and its body is gone
      return true;
    }
    if (!rb->host_) return false;
    // Both bodies must match their transforms before the joint is made, because anchors and the
    // rest pose are taken from where the bodies stand.
    rb->host_->SyncFromTransform();
    b = rb->host_->body;
    other = rb->transform();
  }
  if (a == b) {
    if (!warned_)
      BV_LOG(Warning, "physics",
             "'" << gameObject()->name << "': a joint cannot join a body to itself");
    warned_ = true;
    return true;
  }
  own->host_->SyncFromTransform();
  Vector2 anchorA = transform()->TransformPoint(anchor_);
  Vector2 anchorB;
  if (autoConfigureConnectedAnchor_) {
    anchorB = anchorA;
    // Stores the same world point in the other object's units: with the anchor at world (3, 1) and
    // an unrotated, unscaled body at (1, 1), this becomes (2, 0).
    connectedAnchor_ = other ? other->InverseTransformPoint(anchorA) : anchorA;
  } else {
    anchorB = other ? other->TransformPoint(connectedAnchor_) : connectedAnchor_;
  }
  joint_ = CreatePhysicsJoint(w.world(), a, b, anchorA, anchorB);
  if (joint_) {
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    broken_ = false;
  }
  return true;
}

void Joint2D::DestroyJoint() {
  if (joint_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->world().DestroyJoint(joint_);
  joint_ = nullptr;
}

void Joint2D::Recreate() {
  if (!joint_) return;
  DestroyJoint();
  if (!TryCreate()) PhysicsWorld::Get().QueueJoint(this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

Rigidbody2D* Joint2D::connectedBody() const { return connectedBody_.Get(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  broken_ = false;
  // The old joint has to go first, as TryCreate does nothing while one exists. Unlike Recreate,
  // this also tries when no joint is alive, so a broken joint can be connected again.
  DestroyJoint();
  if (attached_ && !TryCreate()) PhysicsWorld::Get().QueueJoint(this);
}

void Joint2D::SetAnchor(Vector2 anchor) {
  anchor_ = anchor;
  Recreate();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
  connectedAnchor_ = anchor;
  // Left on, the automatic setting would overwrite this anchor when the joint is next made.
  autoConfigureConnectedAnchor_ = false;
  Recreate();
}

void Joint2D::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Recreate();
}

Vector2 Joint2D::reactionForce() const {
  // Box2D multiplies the last step's impulse by the inverse step time: an impulse of 0.2 over 0.02
  // seconds reads as a force of 10.
  return joint_ ? FromB2(joint_->GetReactionForce(1.0f / Time::fixedDeltaTime())) : Vector2{};
}

float Joint2D::reactionTorque() const {
  return joint_ ? joint_->GetReactionTorque(1.0f / Time::fixedDeltaTime()) : 0.0f;
}

}  // namespace bv
