/*
 * Turns an object into dynamic debris. Explode asks SourceOf for an outline and its frame, has
 * SpriteSlicer cut it in local units, then builds a body, colliders, renderer and lifetime for
 * each piece in world units. The target is retired only after its mass, velocity and transform
 * have been read. New pieces join a static queue, oldest first, which Bound trims and LivePieces
 * counts.
 */
#include "platform/kits/SpriteExploder.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/kits/DestructibleSprite.h"
#include "platform/kits/Lifetime.h"
#include "platform/kits/PolygonMath.h"
#include "platform/kits/SpriteSlicer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bv {
namespace {

constexpr int kCircleSides = 20;
constexpr float kLifetimeJitter = 0.6f;  // so a heap of debris does not vanish in one frame
constexpr float kUpwardKick = 0.35f;     // debris flying up reads better than sideways
constexpr float kSpinPerForce = 12.0f;   // degrees per second per unit of force, at most

std::deque<Ref<GameObject>>& Live() {
  static std::deque<Ref<GameObject>> live;
  return live;
}

// Corners run counter-clockwise from the lower left, and pivot is a fraction of the size. Size
// (2,4) with pivot (0.5,0.5) and no offset starts at (-1,-2).
std::vector<Vector2> Box(Vector2 size, Vector2 pivot, Vector2 offset) {
  Vector2 lo{offset.x - pivot.x * size.x, offset.y - pivot.y * size.y};
  return {lo, {lo.x + size.x, lo.y}, {lo.x + size.x, lo.y + size.y}, {lo.x, lo.y + size.y}};
}

std::vector<Vector2> Circle(float radius, Vector2 centre) {
  std::vector<Vector2> out;
  for (int i = 0; i < kCircleSides; ++i) {
    float a = 2 * Mathf::PI * i / kCircleSides;
    out.push_back(centre + Vector2{std::cos(a), std::sin(a)} * radius);
  }
  return out;
}

// out may be written even when this returns false; SourceOf relies on the next attempt to
// overwrite it.
bool RendererOutline(const SpriteRenderer& r, std::vector<Vector2>& out) {
  switch (r.shape) {
    case SpriteShape::Polygon:
      out = r.points;
      return out.size() >= 3;
    case SpriteShape::Box:
    case SpriteShape::Texture:
      if (r.size.x <= 0 || r.size.y <= 0) return false;
      out = Box(r.size, r.pivot, {});
      return true;
    case SpriteShape::Circle:
      out = Circle(r.radius, {});
      return r.radius > 0;
    default:
      return false;
  }
}

// The first collider type found decides: a polygon with too few points fails here without the box
// or circle being tried. Offsets are folded in, so the outline is in the object's own local units.
bool ColliderOutline(const GameObject& go, std::vector<Vector2>& out) {
  if (auto* p = go.GetComponent<PolygonCollider2D>()) {
    out = p->points();
    for (Vector2& v : out) v += p->offset();
    return out.size() >= 3;
  }
  if (auto* b = go.GetComponent<BoxCollider2D>()) {
    out = Box(b->size(), {0.5f, 0.5f}, b->offset());
    return b->size().x > 0 && b->size().y > 0;
  }
  if (auto* c = go.GetComponent<CircleCollider2D>()) {
    out = Circle(c->radius(), c->offset());
    return c->radius() > 0;
  }
  return false;
}

void TakeLook(const SpriteRenderer* r, ExplodeSource& out) {
  if (!r) return;
  out.colour = r->color;
  out.sortingOrder = r->sortingOrder;
}

// Destruction waits for the end of the frame, so colliders and renderers go off now; otherwise the
// pieces would overlap the object they came from.
void Retire(GameObject* target) {
  for (Collider2D* c : target->GetComponentsInChildren<Collider2D>(true)) c->SetEnabled(false);
  for (SpriteRenderer* r : target->GetComponentsInChildren<SpriteRenderer>(true))
    r->visible = false;
  Destroy(target);
}

void Bound() {
  auto& live = Live();
  std::erase_if(live, [](const Ref<GameObject>& g) { return !g || g->IsDestroying(); });
  // Clamping the limit to zero ends the loop at an empty queue even when maxPieces is negative.
  // Expired pieces leave the queue while still fading, so LivePieces stops counting them at once.
  while (static_cast<int>(live.size()) > std::max(SpriteExploder::maxPieces, 0)) {
    if (GameObject* g = live.front())
      if (Lifetime* l = g->GetComponent<Lifetime>()) l->Expire(0.3f);
    live.pop_front();
  }
}

float Uniform() {
  float v = Random::value();
  // Keeps the result below 1 by returning the largest float under it.
  return v >= 1.0f ? 0.99999994f : v;
}

}  // namespace

bool SpriteExploder::SourceOf(GameObject* target, ExplodeSource& out) {
  if (!target) return false;
  const SpriteRenderer* look = target->GetComponent<SpriteRenderer>();
  out.frame = target->transform();
  TakeLook(look, out);
  // The object's own colour and sorting order are already stored, so they also apply when the
  // outline comes from a collider. A child's outline replaces the frame as well, because its
  // points are in the child's units.
  if (look && RendererOutline(*look, out.outline)) return true;
  if (ColliderOutline(*target, out.outline)) return true;
  if (const SpriteRenderer* child = target->GetComponentInChildren<SpriteRenderer>(true)) {
    if (child != look && RendererOutline(*child, out.outline)) {
      out.frame = child->transform();
      TakeLook(child, out);
      return true;
    }
  }
  return false;
}

std::vector<GameObject*> SpriteExploder::Explode(GameObject* target, int cuts, float force) {
  std::vector<GameObject*> made;
  if (!target || target->IsDestroying()) return made;
  if (DestructibleSprite* ground = target->GetComponent<DestructibleSprite>()) {
    target->tag = ground->groundTag();
    return made;
  }
  ExplodeSource source;
  // An object with nothing to cut still disappears; only the returned list is empty.
  if (!SourceOf(target, source)) {
    Retire(target);
    return made;
  }
  std::vector<SlicePiece> pieces = SpriteSlicer::Slice(source.outline, std::max(cuts, 0), Uniform);

  Transform* frame = source.frame;
  Vector3 ls = frame->lossyScale();
  // Mirroring on one axis reverses the winding, so the points are reversed back. Scale (-1,1)
  // needs this; (-1,-1) is a half turn and does not.
  bool mirrored = ls.x * ls.y < 0;
  auto toWorld = [&](std::vector<Vector2> poly) {
    for (Vector2& p : poly) p = frame->TransformPoint(p);
    if (mirrored) std::reverse(poly.begin(), poly.end());
    return poly;
  };
  float totalArea = 0;
  for (const SlicePiece& p : pieces) totalArea += p.area;
  Rigidbody2D* body = target->GetComponentInParent<Rigidbody2D>();
  // Without a dynamic body the mass is the world area at density 1: local area 2 at scale (3,2)
  // weighs 12.
  float totalMass = body && body->bodyType() == RigidbodyType2D::Dynamic
                        ? body->mass()
                        : totalArea * std::fabs(ls.x * ls.y);
  Vector2 middle = frame->TransformPoint(PolygonMath::Centroid(source.outline));
  float dt = Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02f;

  for (const SlicePiece& piece : pieces) {
    Vector2 centre = frame->TransformPoint(piece.centroid);
    GameObject* go = GameObject::Create(target->name + " piece", target->scene());
    go->tag = SlicedTag;
    go->layer = target->layer;
    go->transform()->SetPosition({centre.x, centre.y, frame->position().z});

    auto* rb = go->AddComponent<Rigidbody2D>();
    // Mass is shared by area over the surviving pieces, so slivers the slicer dropped do not lose
    // any. A quarter of the area of a 10 unit body weighs 2.5. The floor can push the sum slightly
    // above the total.
    rb->SetMass(std::max(totalMass * piece.area / std::max(totalArea, 1e-6f), 0.02f));
    for (const auto& part : piece.parts) {
      std::vector<Vector2> local = toWorld(part);
      // Subtracting the centre is enough to get local points as long as a new object starts
      // unrotated and at scale 1.
      for (Vector2& p : local) p -= centre;
      go->AddComponent<PolygonCollider2D>()->SetPoints(std::move(local));
    }
    auto* look = go->AddComponent<SpriteRenderer>();
    look->shape = SpriteShape::Polygon;
    look->points = toWorld(piece.outline);
    for (Vector2& p : look->points) p -= centre;
    look->color = source.colour;
    look->sortingOrder = source.sortingOrder;

    auto* life = go->AddComponent<Lifetime>();
    life->seconds = pieceSeconds + Random::Range(0.0f, kLifetimeJitter);
    life->fadeSeconds = std::min(fadeSeconds, life->seconds);

    if (body && body->bodyType() == RigidbodyType2D::Dynamic)
      rb->SetVelocity(body->GetPointVelocity(centre));
    Vector2 away = centre - middle;
    // A piece centred on the middle, such as the single piece left by zero cuts, has no outward
    // direction, so a random one is used.
    away = away.sqrMagnitude() > 1e-8f ? away.normalized()
                                       : Vector2::Rotate({1, 0}, Random::Range(0.0f, 360.0f));
    away = (away + Vector2{0, kUpwardKick}).normalized();
    float speed = force * speedPerForce;
    // Force lasting one step changes velocity by force * dt / mass, so this yields speed whatever
    // the mass. Mass 2, force 10 and dt 0.02 give speed 3.5 and a push of 350.
    rb->AddForce(away * (rb->mass() * speed / dt));
    rb->SetAngularVelocity(Random::Range(-1.0f, 1.0f) * force * kSpinPerForce);

    Live().emplace_back(go);
    made.push_back(go);
  }
  Retire(target);
  // Runs after all pieces are queued, so one large explosion can expire some of its own.
  Bound();
  return made;
}

int SpriteExploder::LivePieces() {
  auto& live = Live();
  std::erase_if(live, [](const Ref<GameObject>& g) { return !g || g->IsDestroying(); });
  return static_cast<int>(live.size());
}

}  // namespace bv
