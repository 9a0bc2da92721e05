#pragma once
// Physics-internal: included by physics sources only.
#include <box2d/box2d.h>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace bv {

class Collider2D;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

inline uint64_t PackId(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

// Calls f(fixture, childIndex) for every shape whose box overlaps aabb; f returns false to stop.
template <class F>
void QueryShapes(const b2World& world, const b2AABB& aabb, F&& f) {
  struct Callback {
    const b2BroadPhase* broadPhase;
    F* fn;
    bool QueryCallback(int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      return (*fn)(proxy->fixture, proxy->childIndex);
    }
  };
  const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
  Callback cb{&bp, &f};
  bp.Query(&cb, aabb);
}

// Calls f(fixture, output, input) for every shape the segment hits; f returns the broad
// phase's usual value (0 stop, the fraction to clip, the input's max fraction to go on).
template <class F>
void CastShapes(const b2World& world, const b2RayCastInput& input, F&& f) {
  struct Callback {
    const b2BroadPhase* broadPhase;
    F* fn;
    float RayCastCallback(const b2RayCastInput& in, int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      b2RayCastOutput out;
      if (!proxy->fixture->RayCast(&out, in, proxy->childIndex)) return in.maxFraction;
      return (*fn)(proxy->fixture, out, in);
    }
  };
  const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
  Callback cb{&bp, &f};
  bp.RayCast(&cb, input);
}

}  // namespace bv
