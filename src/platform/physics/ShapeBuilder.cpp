/*
 * Maps a collider's local shapes into the frame of its body and creates Box2D fixtures from them.
 * The constructor works out one affine map, with the offset folded in, and the Add methods send
 * their points through Map before building a shape. AddFixture then gives the shape the collider's
 * material and records the fixture in the collider. Size checks come after mapping, so they judge
 * the scaled shape rather than the local one.
 */
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ConvexSplitter.h"
#include "platform/physics/detail/B2Convert.h"
#include "platform/physics/detail/BodyHost.h"

namespace bv {

ShapeBuilder::ShapeBuilder(Collider2D& collider, b2Body* body) : collider_(collider), body_(body) {
  // local -> world through the collider's transform, then world -> the body's frame, which
  // has the body object's position and rotation but no scale.
  Transform* ct = collider.transform();
  Transform* bt = collider.host_->owner->transform();
  // Three sample points describe the whole transform: the image of the origin and those of the two
  // unit axes, which carry scale, rotation and any skew.
  Vector2 o = ct->TransformPoint({0, 0});
  Vector2 ex = ct->TransformPoint({1, 0}) - o;
  Vector2 ey = ct->TransformPoint({0, 1}) - o;
  float back = -bt->rotation();
  // With the body at (1, 0) turned 90 degrees and the collider at (3, 0), the world difference (2,
  // 0) becomes (0, -2) in the body's frame.
  Vector2 rel = Vector2::Rotate(o - Vector2(bt->position()), back);
  ex = Vector2::Rotate(ex, back);
  ey = Vector2::Rotate(ey, back);
  a_ = ex.x;
  b_ = ex.y;
  c_ = ey.x;
  d_ = ey.y;
  Vector2 off = collider.offset_;
  // The offset is in local units, so it is scaled too: at scale 2 an offset of (1, 0) moves the
  // shape by 2.
  tx_ = rel.x + a_ * off.x + c_ * off.y;
  ty_ = rel.y + b_ * off.x + d_ * off.y;
  // A circle cannot become an ellipse, so the larger axis wins: scale (2, 3) turns radius 0.5 into
  // 1.5.
  radiusScale_ = std::max(ex.magnitude(), ey.magnitude());
  // A negative determinant means the map flips the winding, which matters for one-sided chains.
  mirrored_ = a_ * d_ - b_ * c_ < 0;
}

Vector2 ShapeBuilder::Map(Vector2 p) const {
  return {a_ * p.x + c_ * p.y + tx_, b_ * p.x + d_ * p.y + ty_};
}

// Box2D clones the shape, so callers can pass one that lives on their stack.
void ShapeBuilder::AddFixture(const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  // A trigger (an effector's region, a sensor on a tank) must not shift the body's centre of
  // mass or share out its mass.
  def.density = collider_.isTrigger_ ? 0.0f : collider_.density_;
  def.friction = collider_.friction_;
  def.restitution = collider_.bounciness_;
  def.isSensor = collider_.isTrigger_;
  // ColliderOf reads this back to get from a fixture to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
  collider_.fixtures_.push_back(body_->CreateFixture(&def));
}

void ShapeBuilder::AddCircle(Vector2 center, float radius) {
  float r = radius * radiusScale_;
  // Written as a negated test so that a NaN radius is dropped as well.
  if (!(r > b2_linearSlop * 0.5f)) return;
  b2CircleShape s;
  s.m_p = ToB2(Map(center));
  s.m_radius = r;
  AddFixture(s);
}

void ShapeBuilder::AddBox(Vector2 center, Vector2 size, float edgeRadius) {
  Vector2 h = size * 0.5f;
  AddPolygon({center + Vector2{-h.x, -h.y}, center + Vector2{h.x, -h.y}, center + Vector2{h.x, h.y},
              center + Vector2{-h.x, h.y}},
             edgeRadius);
}

void ShapeBuilder::AddPolygon(const std::vector<Vector2>& points, float edgeRadius) {
  std::vector<Vector2> mapped;
  mapped.reserve(points.size());
  for (Vector2 p : points) mapped.push_back(Map(p));
  // The vertex limit passed here keeps each piece within the fixed array v below.
  auto pieces = ConvexSplitter::Split(std::move(mapped), b2_maxPolygonVertices, b2_linearSlop);
  if (pieces.empty()) {
    if (points.size() >= 3)
      BV_LOG(Warning, "physics",
             "'" << collider_.gameObject()->name << "': polygon has no area, no shape made");
    return;
  }
  for (const auto& piece : pieces) {
    b2Vec2 v[b2_maxPolygonVertices];
    int n = static_cast<int>(piece.size());
    for (int i = 0; i < n; ++i) v[i] = ToB2(piece[i]);
    b2PolygonShape s;
    s.Set(v, n);
    // Without an edge radius the shape keeps Box2D's own thin polygon skin.
    if (edgeRadius > 0) s.m_radius = edgeRadius * radiusScale_;
    AddFixture(s);
  }
}

void ShapeBuilder::AddEdge(Vector2 a, Vector2 b, float edgeRadius) {
  Vector2 pa = Map(a), pb = Map(b);
  if ((pb - pa).sqrMagnitude() <= b2_linearSlop * b2_linearSlop) return;
  b2EdgeShape s;
  s.SetTwoSided(ToB2(pa), ToB2(pb));
  if (edgeRadius > 0) s.m_radius = edgeRadius * radiusScale_;
  AddFixture(s);
}

void ShapeBuilder::AddChain(const std::vector<Vector2>& points, bool loop,
                            const Vector2* ghostPrevious, const Vector2* ghostNext) {
  // Box2D refuses links shorter than its slop; such points are dropped.
  const float minSq = b2_linearSlop * b2_linearSlop;
  std::vector<b2Vec2> v;
  v.reserve(points.size());
  for (Vector2 p : points) {
    b2Vec2 q = ToB2(Map(p));
    // Measured from the last point kept, so a run of close points shrinks to its first.
    if (v.empty() || b2DistanceSquared(v.back(), q) > minSq) v.push_back(q);
  }
  // A loop that repeats its first point at the end would get a closing link of no length.
  if (loop)
    while (v.size() > 1 && b2DistanceSquared(v.back(), v.front()) <= minSq) v.pop_back();
  if (v.size() < (loop ? 3u : 2u)) return;
  // Straight on from the end: points (0, 0) and (1, 0) give a ghost at (-1, 0). The count check
  // above guarantees the second point.
  b2Vec2 prev = ghostPrevious ? ToB2(Map(*ghostPrevious)) : v[0] + (v[0] - v[1]);
  b2Vec2 next = ghostNext ? ToB2(Map(*ghostNext)) : v.back() + (v.back() - v[v.size() - 2]);
  if (mirrored_) {
    // A mirrored transform turns the walk round; keep solid on the same side.
    std::reverse(v.begin(), v.end());
    std::swap(prev, next);
  }
  b2ChainShape s;
  if (loop) {
    // Box2D takes a loop's ghost points from the loop itself, so prev and next are not used.
    s.CreateLoop(v.data(), static_cast<int32>(v.size()));
  } else {
    s.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
  }
  AddFixture(s);
}

}  // namespace bv
