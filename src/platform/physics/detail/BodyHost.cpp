/*
 * Ties one Box2D body to a game object and carries poses both ways between them. SyncFromTransform
 * compares a version summed over the transform's ancestors with the last one seen and teleports
 * the body if it differs; WriteToTransform goes the other way and needs RecordTransform after it,
 * or the write looks like an outside move. A host without a Rigidbody2D is a static body.
 * wakeNeighbours is raised where a body that is not dynamic appears, moves or is enabled.
 */
#include "platform/physics/detail/BodyHost.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/B2Convert.h"

namespace bv {

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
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

// Summing up the parents means a moved ancestor shows too: a parent going from 5 to 6 raises its
// child's sum by 1. The stop transform is left out; null walks to the root.
uint32_t ChainVersion(const Transform* t, const Transform* stop) {
  uint32_t v = 0;
  for (; t && t != stop; t = t->parent()) v += t->version();
  return v;
}

BodyHost::BodyHost(b2World& world, GameObject* o, Rigidbody2D* rb) : owner(o), rigidbody(rb) {
  Transform* t = owner->transform();
  Vector2 p = t->position();
  b2BodyDef def;
  def.position = bv::ToB2(p);
  def.angle = t->rotation() * Mathf::Deg2Rad;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  if (rb) {
    def.type = ToB2(rb->bodyType_);
    def.enabled = rb->simulated_ && owner->activeInHierarchy();
    def.gravityScale = rb->gravityScale_;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.fixedRotation = rb->freezeRotation();
    def.bullet = rb->bullet_;
  } else {
    def.type = b2_staticBody;
  }
  body = world.CreateBody(&def);
  // The body starts at the transform's pose, so the first sync has nothing to do.
  syncedVersion = ChainVersion(t);
  syncedScale = t->lossyScale();
  frozenPosition = p;
  wakeNeighbours = def.type != b2_dynamicBody;
}

// Destroying the body frees its fixtures too. The cleared pointer makes a second call harmless.
void BodyHost::Destroy() {
  if (body) body->GetWorld()->DestroyBody(body);
  body = nullptr;
}

bool BodyHost::IsStatic() const { return body->GetType() == b2_staticBody; }

bool BodyHost::SyncFromTransform() {
  Transform* t = owner->transform();
  uint32_t v = ChainVersion(t);
  if (v == syncedVersion) return false;
  syncedVersion = v;
  Vector3 s = t->lossyScale();
  if (s != syncedScale) {
    syncedScale = s;
    // Scale is baked into the fixtures, so they must be rebuilt. The copy keeps the walk valid if
    // rebuilding changes the host's list.
    std::vector<Collider2D*> shapes = colliders;
    for (Collider2D* c : shapes) c->RebuildFixtures();
  }
  float current = body->GetAngle();
  // Takes the nearest equal angle to avoid a jump of whole turns: a body at 710 degrees and a
  // transform at 10 give 730.
  float target =
      current + Mathf::DeltaAngle(current * Mathf::Rad2Deg, t->rotation()) * Mathf::Deg2Rad;
  Teleport(t->position(), target);
  return true;
}

void BodyHost::Teleport(Vector2 p, float radians) {
  const b2Vec2& cur = body->GetPosition();
  // Set before the early return, so the position to hold is updated even if the body need not
  // move.
  frozenPosition = p;
  // Skipping a move this small lets a sleeping body sleep on.
  if (std::fabs(cur.x - p.x) < 1e-6f && std::fabs(cur.y - p.y) < 1e-6f &&
      std::fabs(body->GetAngle() - radians) < 1e-7f)
    return;
  body->SetTransform(bv::ToB2(p), radians);
  if (body->GetType() == b2_dynamicBody) {
    body->SetAwake(true);
  } else {
    // Box2D leaves sleeping bodies alone when a static one arrives among them.
    wakeNeighbours = true;
  }
}

void BodyHost::WriteToTransform() {
  const b2Vec2& p = body->GetPosition();
  Transform* t = owner->transform();
  // Box2D has no depth, so the object's own z is carried over.
  float z = t->parent() ? t->position().z : t->localPosition().z;
  t->SetPosition({p.x, p.y, z});
  t->SetRotation(body->GetAngle() * Mathf::Rad2Deg);
}

void BodyHost::RecordTransform() { syncedVersion = ChainVersion(owner->transform()); }

void BodyHost::ApplyMass() {
  if (!rigidbody || !body || body->GetType() != b2_dynamicBody) return;
  // Starts again from the densities, so repeated calls do not scale an already scaled mass.
  body->ResetMassData();
  if (rigidbody->useAutoMass_) {
    rigidbody->mass_ = body->GetMass();
    return;
  }
  b2MassData md;
  body->GetMassData(&md);
  float wanted = rigidbody->mass_;
  bool hasShapeMass = false;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    if (f->GetDensity() > 0) hasShapeMass = true;
  if (hasShapeMass && md.mass > 0) {
    // The densities only share the mass out: centre and inertia keep their proportions.
    float k = wanted / md.mass;
    md.mass = wanted;
    // Shapes of mass 4 and inertia 2 with a wanted mass of 1 give k = 0.25 and inertia 0.5.
    md.I *= k;
  } else {
    md.mass = wanted;
    md.center.SetZero();
    md.I = wanted / 6.0f;  // a unit box, so a shapeless body can still turn
  }
  // With fixed rotation Box2D ignores the inertia given here.
  body->SetMassData(&md);
}

void BodyHost::UpdateEnabled() {
  if (!rigidbody || !body) return;
  // Both must hold: switching the object back on does not enable a body whose simulated_ is false.
  bool want = rigidbody->simulated_ && owner->activeInHierarchy();
  if (body->IsEnabled() == want) return;
  body->SetEnabled(want);
  if (want && body->GetType() != b2_dynamicBody) wakeNeighbours = true;
}

}  // namespace bv
