/*
 * Keeps a body's settings in its own fields and passes them on to the Box2D body held by a
 * BodyHost, so they can be set before that body exists. OnAttach gets the host from PhysicsWorld
 * and gathers the colliders this body should carry; OnDetach undoes both. Without a host, forces
 * and moves do nothing and velocities read as zero, while pose reads fall back on the transform.
 * Angles are degrees here and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/B2Convert.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace bv {

BV_COMPONENT(Rigidbody2D);

namespace {
b2BodyType ToB2Type(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Fields(FieldVisitor& v) {
  v("bodyType", bodyType_);
  v("simulated", simulated_);
  v("mass", mass_);
  v("useAutoMass", useAutoMass_);
  v("gravityScale", gravityScale_);
  v("drag", drag_);
  v("angularDrag", angularDrag_);
  v("constraints", constraints_);
  v("bullet", bullet_);
}

void Rigidbody2D::OnAttach() {
  if (host_) return;
  // The same floor as in SetMass, so a zero or negative mass_ does not reach ApplyMass.
  mass_ = std::max(mass_, 1e-4f);
  host_ = PhysicsWorld::Get().AddHost(gameObject(), this);
  host_->ApplyMass();
  // Colliders already below with no nearer body (they had static bodies of their own, or
  // the parent's) become this body's shapes.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true))
    if (c->attached_ && c->host_ != host_ && NearestBody(c->gameObject()) == this) c->Reattach();
}

void Rigidbody2D::OnActiveChanged(bool /*active*/) { UpdateEnabled(); }

// The order matters: colliders let go while the host still exists, then the host is removed, and
// only then do the colliders look for a new one.
void Rigidbody2D::OnDetach() {
  if (!host_) return;
  BodyHost* h = host_;
  // A copy, because the list is walked again after the host has been handed to RemoveHost.
  std::vector<Collider2D*> shapes = h->colliders;
  for (Collider2D* c : shapes) c->DetachFromHost();
  host_ = nullptr;
  PhysicsWorld::Current()->RemoveHost(h);
  // A body removed on its own leaves its colliders behind as scenery (or a parent's shapes).
  for (Collider2D* c : shapes)
    if (!c->IsDestroying() && !c->gameObject()->IsDestroying()) c->Reattach();
}

void Rigidbody2D::UpdateEnabled() {
  if (host_) host_->UpdateEnabled();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (bodyType_ == type) return;
  bodyType_ = type;
  if (!host_) return;
  b2Body* b = host_->body;
  b->SetType(ToB2Type(type));
  // Box2D's SetType works the mass out again from the densities, so the configured mass has to be
  // put back.
  host_->ApplyMass();
  if (type == RigidbodyType2D::Dynamic) {
    b->SetAwake(true);
  } else {
    host_->wakeNeighbours = true;
  }
}

// False means Dynamic whatever the type was, so it also turns a static body dynamic.
void Rigidbody2D::SetIsKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  UpdateEnabled();
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = std::max(mass, 1e-4f);
  // With auto mass on, the densities decide, so there is nothing to apply.
  if (host_ && !useAutoMass_) host_->ApplyMass();
}

// Turning it off keeps the mass last worked out from the densities, because ApplyMass stores that
// in mass_.
void Rigidbody2D::SetUseAutoMass(bool autoMass) {
  useAutoMass_ = autoMass;
  if (host_) host_->ApplyMass();
}

float Rigidbody2D::inertia() const {
  if (!host_) return 0;
  const b2Body* b = host_->body;
  b2Vec2 c = b->GetLocalCenter();
  // Box2D gives the inertia about the body's origin; this moves it to the centre of mass. With
  // mass 2 and the centre 3 away from the origin, 2 * 9 = 18 comes off.
  return b->GetInertia() - b->GetMass() * b2Dot(c, c);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  return host_ ? FromB2(host_->body->GetWorldCenter()) : position();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (host_) host_->body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (host_) host_->body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (host_) host_->body->SetAngularDamping(drag);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  // Game code sets the same constraints every frame; that must not keep bodies awake.
  if (constraints == constraints_) return;
  constraints_ = constraints;
  if (!host_) return;
  b2Body* b = host_->body;
  bool fixed = HasFlag(constraints, RigidbodyConstraints2D::FreezeRotation);
  if (b->IsFixedRotation() != fixed) {
    b->SetFixedRotation(fixed);
    // SetFixedRotation resets the mass data from the densities, so the configured mass is applied
    // again.
    host_->ApplyMass();
  }
  // The place to hold is where the body is now, not where it was when an earlier constraint was
  // set.
  host_->frozenPosition = FromB2(b->GetPosition());
  b->SetAwake(true);
}

// Changes the rotation flag alone. Clearing it from FreezeAll gives 7 & 3 = 3, which is
// FreezePosition.
void Rigidbody2D::SetFreezeRotation(bool freeze) {
  SetConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                        : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (host_) host_->body->SetBullet(bullet);
}

Vector2 Rigidbody2D::velocity() const {
  return host_ ? FromB2(host_->body->GetLinearVelocity()) : Vector2{};
}

// Box2D ignores this on a static body, and wakes a sleeping one only if v is not zero.
void Rigidbody2D::SetVelocity(Vector2 v) {
  if (host_) host_->body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return host_ ? host_->body->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (host_) host_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
  return host_ ? FromB2(host_->body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : Vector2{};
}

Vector2 Rigidbody2D::position() const {
  if (host_) return FromB2(host_->body->GetPosition());
  return transform() ? Vector2(transform()->position()) : Vector2{};
}

void Rigidbody2D::SetPosition(Vector2 p) {
  if (!host_) return;
  host_->Teleport(p, host_->body->GetAngle());
  host_->WriteToTransform();
  // Must come last: it marks the transform's new version as seen, or the next SyncFromTransform
  // would take this write for a move by game code.
  host_->RecordTransform();
}

float Rigidbody2D::rotation() const {
  // Box2D does not wrap the angle, so after one and a half turns this reads 540, not 180.
  if (host_) return host_->body->GetAngle() * Mathf::Rad2Deg;
  return transform() ? transform()->rotation() : 0.0f;
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!host_) return;
  host_->Teleport(FromB2(host_->body->GetPosition()), degrees * Mathf::Deg2Rad);
  host_->WriteToTransform();
  host_->RecordTransform();
}

// Only stores a target; a second call before the step replaces the first. Position and rotation
// have separate flags, so either can be moved alone.
void Rigidbody2D::MovePosition(Vector2 p) {
  if (!host_) return;
  host_->hasMoveTarget = true;
  host_->moveTarget = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!host_) return;
  host_->hasRotationTarget = true;
  host_->rotationTarget = degrees;
}

// The true wakes a sleeping body, which would otherwise ignore the force. Box2D applies forces to
// dynamic bodies only.
void Rigidbody2D::AddForce(Vector2 force) {
  if (host_) host_->body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint) {
  if (host_) host_->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque) {
  if (host_) host_->body->ApplyTorque(torque, true);
}

// Without a host this is false, so IsAwake reports true.
bool Rigidbody2D::IsSleeping() const { return host_ && !host_->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (host_) host_->body->SetAwake(true);
}

// Box2D also clears the velocities and any pending force and torque when it puts a body to sleep.
void Rigidbody2D::Sleep() {
  if (host_) host_->body->SetAwake(false);
}

}  // namespace bv
