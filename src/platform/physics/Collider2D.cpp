/*
 * Keeps a collider's Box2D fixtures in step with its settings, its active state and its place in
 * the hierarchy. Attaching picks a host body, joins that host's collider list and builds the
 * fixtures; detaching takes them down again. Changes of shape, offset or trigger state destroy and
 * rebuild the fixtures, while friction, bounciness and density are written into the live ones.
 * WantsFixtures decides whether any should exist, and values set before attaching are simply
 * stored.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/detail/B2Convert.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace bv {

// Climbs from the object itself to the root. A body without a host is passed over, because
// Reattach takes the host from the result.
Rigidbody2D* NearestBody(GameObject* go) {
  for (Transform* t = go->transform(); t; t = t->parent())
    if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>())
      if (rb->host_) return rb;
  return nullptr;
}

Collider2D::~Collider2D() = default;

void Collider2D::Fields(FieldVisitor& v) {
  v("enabled", enabled_);
  v("isTrigger", isTrigger_);
  v("usedByEffector", usedByEffector_);
  v("offset", offset_);
  v("friction", friction_);
  v("bounciness", bounciness_);
  v("density", density_);
}

void Collider2D::OnAttach() {
  if (attached_) return;
  attached_ = true;
  Reattach();
}

void Collider2D::OnActiveChanged(bool /*active*/) {
  // Equal values mean a mismatch: fixtures are wanted and there are none, or unwanted and there
  // are some. RebuildFixtures settles both, since it destroys first and then builds only if
  // wanted.
  if (WantsFixtures() == fixtures_.empty()) RebuildFixtures();
}

void Collider2D::OnDetach() {
  if (!attached_) return;
  attached_ = false;
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return;
  // Destroying fixtures can end Box2D contacts, so the contact tracker forgets this collider only
  // afterwards.
  DetachFromHost();
  w->ColliderDetached(this);
  w->contacts().ColliderGone(this);
}

bool Collider2D::WantsFixtures() const {
  return attached_ && host_ && enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Collider2D::Reattach() {
  DetachFromHost();
  PhysicsWorld& w = PhysicsWorld::Get();
  Rigidbody2D* rb = NearestBody(gameObject());
  // The host must be set before RebuildFixtures, which builds nothing without one.
  host_ = rb ? rb->host_ : w.StaticHostFor(gameObject());
  host_->colliders.push_back(this);
  w.ColliderAttached(this);
  RebuildFixtures();
}

void Collider2D::DetachFromHost() {
  if (!host_) return;
  DestroyFixtures();
  auto& list = host_->colliders;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  BodyHost* old = host_;
  host_ = nullptr;
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->ReleaseIfEmpty(old);
}

void Collider2D::DestroyFixtures() {
  if (fixtures_.empty()) return;
  if (host_ && host_->body) {
    for (b2Fixture* f : fixtures_) host_->body->DestroyFixture(f);
    // Emptied before ApplyMass so the list holds no destroyed fixtures while it runs.
    fixtures_.clear();
    host_->ApplyMass();
  }
  fixtures_.clear();
}

void Collider2D::RebuildFixtures() {
  DestroyFixtures();
  if (host_ && host_->owner != gameObject())
    compoundVersion_ = ChainVersion(transform(), host_->owner->transform());
  if (!WantsFixtures()) return;
  ShapeBuilder builder(*this, host_->body);
  BuildShapes(builder);
  host_->ApplyMass();
  b2Body* b = host_->body;
  if (b->GetType() == b2_staticBody) {
    // Only around this collider: a ground rebuilds one chunk at a time.
    wakeAround_ = true;
    host_->wakeRebuilt = true;
  } else {
    b->SetAwake(true);
  }
}

void Collider2D::ShapeChanged() {
  if (attached_ && host_) RebuildFixtures();
}

void Collider2D::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (WantsFixtures() == fixtures_.empty()) RebuildFixtures();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (!attached_) return;
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->TriggerChanged(this);
  // Fresh fixtures, so Box2D begins new contacts of the new kind instead of quietly
  // turning the old ones over.
  if (!fixtures_.empty()) RebuildFixtures();
}

void Collider2D::SetOffset(Vector2 offset) {
  if (offset.x == offset_.x && offset.y == offset_.y) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : fixtures_) f->SetFriction(friction);
  if (!host_ || fixtures_.empty()) return;
  // A Box2D contact keeps the friction mixed when it began, so existing contacts must mix it
  // again. The list covers the whole body, including contacts of its other colliders, which just
  // get the same value back.
  for (b2ContactEdge* e = host_->body->GetContactList(); e; e = e->next)
    e->contact->ResetFriction();
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
  if (!host_ || fixtures_.empty()) return;
  for (b2ContactEdge* e = host_->body->GetContactList(); e; e = e->next)
    e->contact->ResetRestitution();
}

void Collider2D::SetDensity(float density) {
  density_ = density;
  // A trigger only stores the density; its live fixtures and the body's mass stay as they are.
  if (isTrigger_) return;
  for (b2Fixture* f : fixtures_) f->SetDensity(density);
  if (host_) host_->ApplyMass();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return host_ ? host_->rigidbody : nullptr; }

int Collider2D::layer() const { return gameObject() ? gameObject()->layer : 0; }

Bounds2D Collider2D::bounds() const {
  if (fixtures_.empty() || !host_) {
    Vector2 p = transform() ? Vector2(transform()->position()) : Vector2{};
    return {p, p};
  }
  // The boxes below are computed from the body's transform, so a fresh host is synced before it is
  // read.
  if (host_->fresh)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncFresh();
  const b2Transform& xf = host_->body->GetTransform();
  b2AABB box;
  box.lowerBound.Set(0, 0);
  box.upperBound.Set(0, 0);
  // The first shape replaces the placeholder box. Combining with it would drag the origin in: a
  // shape spanning 5 to 6 would report 0 to 6.
  bool first = true;
  for (b2Fixture* f : fixtures_) {
    const b2Shape* shape = f->GetShape();
    for (int32 i = 0; i < shape->GetChildCount(); ++i) {
      b2AABB a;
      shape->ComputeAABB(&a, xf, i);
      if (first) {
        box = a;
        first = false;
      } else {
        box.Combine(a);
      }
    }
  }
  return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

bool Collider2D::ContainsPoint(Vector2 worldPoint) const {
  b2Vec2 p = ToB2(worldPoint);
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(p)) return true;
  return false;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  // ContainsPoint can be overridden to answer without fixtures, so the disabled and inactive cases
  // are ruled out here.
  return WantsFixtures() && ContainsPoint(worldPoint);
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && other && w->contacts().IsTouching(this, other);
}

}  // namespace bv
