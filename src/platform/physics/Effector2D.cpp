/*
 * Once per step, finds the dynamic bodies overlapping this object's effector triggers and hands
 * each to the subclass's Push. Attaching registers the effector with the physics world and
 * detaching removes it. Step runs in two phases: it first gathers targets from the regions,
 * dropping duplicates and unwanted layers, and only then pushes. A body lying in two regions is
 * therefore pushed once per step, not twice. Subclasses build their pushes from Vary and
 * ApplyDrag.
 */
#include "platform/physics/Effector2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/B2Convert.h"
#include "platform/physics/detail/PhysicsSettings.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace bv {

Effector2D::~Effector2D() = default;

void Effector2D::Fields(FieldVisitor& v) {
  v("enabled", enabled_);
  v("useColliderMask", useColliderMask_);
  v("colliderMask", colliderMask_);
  v("forceMagnitude", forceMagnitude_);
  v("forceVariation", forceVariation_);
  v("forceTarget", forceTarget_);
  v("drag", drag_);
  v("angularDrag", angularDrag_);
}

void Effector2D::OnAttach() { PhysicsWorld::Get().AddEffector(this); }

void Effector2D::OnDetach() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveEffector(this);
}

void Effector2D::ApplyDrag(Rigidbody2D& body, float drag, float angularDrag, float dt) {
  if (dt <= 0) return;
  // Box2D damps by v / (1 + dt c); the force that takes off the same in one step.
  if (drag > 0) {
    // With dt 0.02 and drag 5 the divisor is 1.1, so k is about 4.55 and one step takes a speed of
    // 11 down to 10. Mass cancels out, so heavy and light bodies slow alike.
    float k = (1.0f - 1.0f / (1.0f + dt * drag)) / dt;
    body.AddForce(body.velocity() * (-body.mass() * k));
  }
  if (angularDrag > 0) {
    float k = (1.0f - 1.0f / (1.0f + dt * angularDrag)) / dt;
    // Angular velocity is in degrees here while the torque needs radians, hence the conversion.
    body.AddTorque(-body.angularVelocity() * Mathf::Deg2Rad * body.inertia() * k);
  }
}

float Effector2D::Vary(float magnitude, float variation) {
  // Only draw when there is a variation, so effectors at rest leave the game's random
  // sequence alone.
  return variation == 0 ? magnitude : magnitude + variation * Random::value();
}

void Effector2D::Step(float dt) {
  if (!enabled_ || !gameObject()->activeInHierarchy()) return;
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return;
  std::vector<Target>& targets = targets_;
  // The list outlives the step, so last step's pointers must go before anything is gathered.
  targets.clear();
  const PhysicsSettings& settings = PhysicsSettings::Get();
  const bool perCollider = TargetsColliders();
  for (auto& comp : gameObject()->components()) {
    auto* region = dynamic_cast<Collider2D*>(comp.get());
    if (!region || !region->usedByEffector_ || !region->isTrigger_ || region->fixtures_.empty())
      continue;
    const b2Body* own = region->host_->body;
    if (!own->IsEnabled()) continue;
    for (b2Fixture* f : region->fixtures_) {
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        // The query only matches bounding boxes; the exact shape test comes last, after the
        // cheaper rejections.
        QueryShapes(w->world(), f->GetAABB(i), [&](b2Fixture* g, int32 gi) {
          const b2Body* gb = g->GetBody();
          if (gb == own || gb->GetType() != b2_dynamicBody) return true;
          Collider2D* other = ColliderOf(g);
          if (!other || !other->host_ || !other->host_->rigidbody) return true;
          // Runs before the layer test, and only accepted colliders are stored, so a body whose
          // first collider is refused can still be taken through another one.
          bool seen = std::any_of(targets.begin(), targets.end(), [&](const Target& t) {
            return perCollider ? t.collider == other : t.physicsBody == gb;
          });
          if (seen) return true;
          bool accepted = useColliderMask_ ? ((colliderMask() >> other->layer()) & 1u) != 0
                                           : !settings.Ignored(region->layer(), other->layer());
          if (!accepted) return true;
          if (!b2TestOverlap(f->GetShape(), i, g->GetShape(), gi, own->GetTransform(),
                             gb->GetTransform()))
            return true;
          targets.push_back({other->host_->rigidbody, other, gb});
          return true;
        });
      }
    }
  }
  for (const Target& t : targets) {
    Vector2 point = perCollider ? t.collider->bounds().center() : t.body->worldCenterOfMass();
    Push(*t.body, *t.collider, point, dt);
  }
}

}  // namespace bv
