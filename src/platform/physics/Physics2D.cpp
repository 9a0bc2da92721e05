/*
 * Answers point, circle and ray queries against the physics world and changes its global settings.
 * Each public query gets the world from QueryWorld, then runs Probe, Circle or Cast, which search
 * the broad phase, filter with Accept and append to a result list. Single-result and all-result
 * forms share that code through the all flag, which decides whether the search stops early. Probe
 * and Circle finish with the colliders that answer point tests themselves, since a point deep
 * inside those may touch no shape. Without a world, queries return empty results, while settings
 * are still stored.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/B2Convert.h"
#include "platform/physics/detail/PhysicsSettings.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace bv {

// The query side: filters colliders by mask and trigger setting and walks the broad phase.
class PhysicsQueries {
 public:
  static bool Accept(const Collider2D* c, unsigned mask) {
    // The order matters: the host is only followed once the collider is known to exist and to want
    // fixtures.
    if (!c || !c->WantsFixtures() || !c->host_->body->IsEnabled()) return false;
    int layer = c->layer();
    // The range check guards the shift, which is undefined for a negative count or one of 32 and
    // up. Layer 3 passes when bit 3 of the mask, value 8, is set.
    if (layer < 0 || layer >= 32 || ((mask >> layer) & 1u) == 0) return false;
    return PhysicsSettings::Get().queriesHitTriggers || !c->isTrigger_;
  }

  // Colliders containing p: the shapes around it, then those that answer for themselves.
  static void Probe(PhysicsWorld& w, Vector2 p, unsigned mask, bool all,
                    std::vector<Collider2D*>& out) {
    // Holds rejected colliders as well as hits. ContainsPoint asks about the whole collider, so
    // one with many fixtures needs asking only once, and the second loop can skip it too.
    std::vector<const Collider2D*> tested;
    b2AABB box;
    // The broad phase searches by box, so the point gets a tiny one. It only finds candidates;
    // ContainsPoint decides with the exact point.
    box.lowerBound = ToB2(p - Vector2{1e-4f, 1e-4f});
    box.upperBound = ToB2(p + Vector2{1e-4f, 1e-4f});
    bool done = false;
    QueryShapes(w.world(), box, [&](b2Fixture* f, int32) {
      Collider2D* c = ColliderOf(f);
      if (!c || std::find(tested.begin(), tested.end(), c) != tested.end()) return true;
      tested.push_back(c);
      if (Accept(c, mask) && c->ContainsPoint(p)) {
        out.push_back(c);
        done = !all;
      }
      // Returning false ends the query, which happens at the first hit when only one is wanted.
      return !done;
    });
    if (done) return;
    for (Collider2D* c : w.pointAnswering()) {
      if (std::find(tested.begin(), tested.end(), c) != tested.end()) continue;
      if (Accept(c, mask) && c->ContainsPoint(p)) {
        out.push_back(c);
        if (!all) return;
      }
    }
  }

  static void Circle(PhysicsWorld& w, Vector2 center, float radius, unsigned mask, bool all,
                     std::vector<Collider2D*>& out) {
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = std::max(radius, 0.0f);
    // The circle's centre is already in world space, so its own transform must change nothing.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    box.lowerBound = ToB2(center - Vector2{radius, radius});
    box.upperBound = ToB2(center + Vector2{radius, radius});
    bool done = false;
    QueryShapes(w.world(), box, [&](b2Fixture* f, int32 child) {
      Collider2D* c = ColliderOf(f);
      // Only hits are remembered here, unlike in Probe: the overlap test covers a single child
      // shape, so a collider missed by one shape may still be hit through another.
      if (!c || std::find(out.begin(), out.end(), c) != out.end() || !Accept(c, mask)) return true;
      if (b2TestOverlap(&circle, 0, f->GetShape(), child, identity, f->GetBody()->GetTransform())) {
        out.push_back(c);
        done = !all;
      }
      return !done;
    });
    if (done) return;
    // A circle inside solid ground touches none of its chains.
    for (Collider2D* c : w.pointAnswering()) {
      if (std::find(out.begin(), out.end(), c) != out.end()) continue;
      if (Accept(c, mask) && c->ContainsPoint(center)) {
        out.push_back(c);
        if (!all) return;
      }
    }
  }

  static RaycastHit2D Hit(Collider2D* c, Vector2 point, Vector2 normal, float distance,
                          float fraction) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.transform = c->transform();
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.fraction = fraction;
    return h;
  }

  static void Cast(PhysicsWorld& w, Vector2 origin, Vector2 direction, float distance,
                   unsigned mask, bool all, std::vector<RaycastHit2D>& out) {
    Vector2 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance lands here along with zero and
    // negative ones. A zero direction does too, having no way to point.
    if (dir.sqrMagnitude() == 0 || !(distance > 1e-5f)) {
      // Box2D cannot cast a ray of no length: probe the point instead.
      std::vector<Collider2D*> found;
      Probe(w, origin, mask, all, found);
      for (Collider2D* c : found) out.push_back(Hit(c, origin, {}, 0, 0));
      return;
    }
    // An infinite distance would give an endpoint Box2D cannot use, so the ray is cut at 100000
    // units.
    float length = std::isfinite(distance) ? distance : 1e5f;
    if (PhysicsSettings::Get().queriesStartInColliders) {
      std::vector<Collider2D*> found;
      Probe(w, origin, mask, all, found);
      // Nothing has been crossed at the start, so the normal is made to face back along the ray,
      // with distance and fraction zero.
      for (Collider2D* c : found) out.push_back(Hit(c, origin, -dir, 0, 0));
      // No other hit can be nearer than distance zero, so a single-result cast is finished.
      if (!all && !out.empty()) return;
    }
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + dir * length);
    input.maxFraction = 1;
    size_t first = out.size();
    CastShapes(w.world(), input,
               [&](b2Fixture* f, const b2RayCastOutput& hit, const b2RayCastInput& in) {
                 Collider2D* c = ColliderOf(f);
                 // Returning the current maximum leaves the ray's length alone, so a filtered
                 // collider does not block what lies behind it.
                 if (!Accept(c, mask)) return in.maxFraction;
                 // Fractions are shares of length: on a ray of 20, a fraction of 0.25 gives
                 // distance 5 and a point 5 units from the origin.
                 RaycastHit2D h = Hit(c, origin + dir * (length * hit.fraction), FromB2(hit.normal),
                                      length * hit.fraction, hit.fraction);
                 if (!all) {
                   if (out.size() == first) {
                     out.push_back(h);
                   } else {
                     out[first] = h;
                   }
                   // Shortens the ray to this hit, so whatever is reported afterwards is no
                   // farther away. That is why the stored hit is replaced without comparing.
                   return hit.fraction;
                 }
                 // One hit per collider (a chain is hit edge by edge): keep the nearest.
                 auto it = std::find_if(out.begin(), out.end(),
                                        [c](const RaycastHit2D& o) { return o.collider == c; });
                 // Hits found at the start are in the list with fraction zero, so a later edge of
                 // the same collider cannot replace them.
                 if (it == out.end()) {
                   out.push_back(h);
                 } else if (h.fraction < it->fraction) {
                   *it = h;
                 }
                 // The ray keeps its full length here, because colliders behind this one must be
                 // reported as well.
                 return in.maxFraction;
               });
    if (all) {
      // The broad phase reports hits in no useful order. A stable sort keeps equal fractions, such
      // as several hits at the start, in the order they were found.
      std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.fraction < b.fraction;
      });
    }
  }
};

namespace {
PhysicsWorld* QueryWorld() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // Done ahead of the search so that it runs on what SyncFresh has brought up to date.
  if (w) w->SyncFresh();
  return w;
}
}  // namespace

Vector2 Physics2D::gravity() { return PhysicsSettings::Get().gravity; }

void Physics2D::SetGravity(Vector2 g) {
  PhysicsSystem::EnsureAdded();
  PhysicsSettings::Get().gravity = g;
  // The stored setting alone does not reach a world that already exists, so that one is told
  // directly.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

bool Physics2D::queriesHitTriggers() { return PhysicsSettings::Get().queriesHitTriggers; }

void Physics2D::SetQueriesHitTriggers(bool hit) {
  PhysicsSystem::EnsureAdded();
  PhysicsSettings::Get().queriesHitTriggers = hit;
}

bool Physics2D::queriesStartInColliders() { return PhysicsSettings::Get().queriesStartInColliders; }

void Physics2D::SetQueriesStartInColliders(bool hit) {
  PhysicsSystem::EnsureAdded();
  PhysicsSettings::Get().queriesStartInColliders = hit;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Layers outside 0 to 31 have no bit in a row and are dropped without effect.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  PhysicsSystem::EnsureAdded();
  auto& rows = PhysicsSettings::Get().ignoreMask;
  if (ignore) {
    // Both rows are written so the pair reads the same either way round: for layers 3 and 5, row 3
    // gets bit 5 and row 5 gets bit 3.
    rows[a] |= 1u << b;
    rows[b] |= 1u << a;
  } else {
    rows[a] &= ~(1u << b);
    rows[b] &= ~(1u << a);
  }
  // Comes after both rows are updated, so the world refilters against the finished matrix.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  return PhysicsSettings::Get().Ignored(a, b);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                unsigned layerMask) {
  PhysicsWorld* w = QueryWorld();
  if (!w) return {};
  std::vector<RaycastHit2D> hits;
  PhysicsQueries::Cast(*w, origin, direction, distance, layerMask, false, hits);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                unsigned layerMask) {
  std::vector<RaycastHit2D> hits;
  if (PhysicsWorld* w = QueryWorld())
    PhysicsQueries::Cast(*w, origin, direction, distance, layerMask, true, hits);
  return hits;
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, unsigned layerMask) {
  Vector2 d = end - start;
  // From (1, 1) to (4, 5) the difference is (3, 4) and the ray is 5 long. Equal ends give a zero
  // direction, which Cast turns into a point probe.
  return Raycast(start, d, d.magnitude(), layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, unsigned layerMask) {
  PhysicsWorld* w = QueryWorld();
  if (!w) return nullptr;
  std::vector<Collider2D*> found;
  PhysicsQueries::Circle(*w, center, radius, layerMask, false, found);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius,
                                                     unsigned layerMask) {
  std::vector<Collider2D*> found;
  if (PhysicsWorld* w = QueryWorld())
    PhysicsQueries::Circle(*w, center, radius, layerMask, true, found);
  return found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, unsigned layerMask) {
  PhysicsWorld* w = QueryWorld();
  if (!w) return nullptr;
  std::vector<Collider2D*> found;
  PhysicsQueries::Probe(*w, point, layerMask, false, found);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, unsigned layerMask) {
  std::vector<Collider2D*> found;
  if (PhysicsWorld* w = QueryWorld()) PhysicsQueries::Probe(*w, point, layerMask, true, found);
  return found;
}

void Physics2D::SyncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncAll();
}

}  // namespace bv
