#pragma once
// Physics-internal: included by physics sources only.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace bv {

class Collider2D;

// Keeps contacts per pair of colliders rather than per pair of Box2D shapes: a collider made of
// several fixtures (a split polygon, a chain's edges) enters once, and a fixture rebuilt while
// still touching (a resize, a type change) neither leaves nor enters. The Box2D callbacks only
// count; enter and exit are decided after the step by comparing with what was last reported,
// and handlers run then, when the world may be changed freely.
class ContactTracker final : public b2ContactListener, public b2ContactFilter {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  // Our own overlap pass for trigger pairs Box2D never pairs (no dynamic body among them).
  void BeginSweep();
  bool SeenThisSweep(const Collider2D* a, const Collider2D* b) const;
  void MarkOverlap(Collider2D* a, Collider2D* b);
  void EndSweep();

  // After a step: report what changed since the last report, then run the handlers.
  void DeliverStep();
  // The collider is about to be deleted: its partners hear their exits now.
  void ColliderGone(Collider2D* c);
  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  void Clear();

 private:
  struct Key {
    uint64_t a = 0, b = 0;
    bool sensor = false;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t h = k.a * 0x9E3779B97F4A7C15ull ^ (k.b + 0x632BE59BD9B4E019ull + (k.a << 6));
      return static_cast<size_t>(h ^ (h >> 29) ^ (k.sensor ? 0x5bd1e995u : 0u));
    }
  };
  struct Captured {
    Vector2 velocityA, velocityB;  // of the canonical a and b
    Vector2 normal;                // from a to b
    Vector2 points[2];
    float separations[2] = {0, 0};
    int pointCount = 0;
  };
  struct Pair {
    ObjectId a, b;  // canonical order: a was created first
    uint64_t serialA = 0, serialB = 0;
    bool sensor = false;
    int fixtureContacts = 0;
    bool manual = false;
    uint32_t manualStamp = 0;
    bool reported = false;
    bool dirty = false;
    bool captured = false;
    Captured capture;
  };
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
  struct Event {
    Kind kind = Kind::TriggerEnter;
    ObjectId a, b;
    bool skipA = false, skipB = false;
    bool hasCapture = false;
    Captured capture;
  };

  static Key MakeKey(const Collider2D* a, const Collider2D* b, bool sensor,
                     bool* swapped = nullptr);
  Pair* Find(const Key& k);
  const Pair* Find(const Key& k) const;
  Pair& Obtain(const Key& k, Collider2D* a, Collider2D* b);
  void Erase(const Key& k);
  void MarkDirty(const Key& k, Pair& p);
  void Dispatch(const Event& e);
  void DispatchSide(const Event& e, bool sideA);

  std::unordered_map<Key, Pair, KeyHash> pairs_;
  std::vector<Key> dirty_;
  std::vector<Key> delivering_;  // dirty_ of the step being delivered; both keep their room
  std::vector<Event> events_;
  std::vector<Key> manualPairs_;
  uint32_t sweepStamp_ = 0;
};

}  // namespace bv
