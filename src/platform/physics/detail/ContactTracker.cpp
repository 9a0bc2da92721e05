/*
 * Turns Box2D's per-fixture callbacks and a separate overlap sweep into enter and exit calls per
 * collider pair. BeginContact, EndContact and the sweep change only a Pair's count or flags and
 * queue its key in dirty_; DeliverStep then compares each queued pair with what it last reported,
 * collects events, erases pairs that ended and calls handlers last. A sweep runs as BeginSweep,
 * MarkOverlap per overlap, EndSweep, and has to finish before DeliverStep to be part of the same
 * report. Pairs and events hold object ids, resolved again before use, because handlers may delete
 * colliders. ColliderGone bypasses the queue and sends its exits at once.
 */
#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/B2Convert.h"
#include "platform/physics/detail/PhysicsSettings.h"

namespace bv {

// Both argument orders give the same key: serials 7 and 3 put the collider with serial 3 first
// either way. The sensor flag belongs to the key, so two colliders can hold a solid pair and a
// trigger pair side by side.
ContactTracker::Key ContactTracker::MakeKey(const Collider2D* a, const Collider2D* b, bool sensor,
                                            bool* swapped) {
  uint64_t ia = PackId(a->GetObjectId()), ib = PackId(b->GetObjectId());
  // Creation order, not slot order: handlers run in an order that does not depend on history.
  bool swap = a->CreationSerial() > b->CreationSerial();
  if (swapped) *swapped = swap;
  return swap ? Key{ib, ia, sensor} : Key{ia, ib, sensor};
}

ContactTracker::Pair* ContactTracker::Find(const Key& k) {
  auto it = pairs_.find(k);
  return it == pairs_.end() ? nullptr : &it->second;
}

const ContactTracker::Pair* ContactTracker::Find(const Key& k) const {
  auto it = pairs_.find(k);
  return it == pairs_.end() ? nullptr : &it->second;
}

// Ids and serials are filled only on insertion, by the same ordering rule as MakeKey, so p.a is
// the object packed in k.a. A new pair adds one to pairCount_ on both colliders and Erase takes it
// back; ColliderGone relies on zero meaning there is nothing to look for.
ContactTracker::Pair& ContactTracker::Obtain(const Key& k, Collider2D* a, Collider2D* b) {
  auto [it, inserted] = pairs_.try_emplace(k);
  if (inserted) {
    Pair& p = it->second;
    bool swap = a->CreationSerial() > b->CreationSerial();
    p.a = (swap ? b : a)->GetObjectId();
    p.b = (swap ? a : b)->GetObjectId();
    p.serialA = (swap ? b : a)->CreationSerial();
    p.serialB = (swap ? a : b)->CreationSerial();
    p.sensor = k.sensor;
    ++a->pairCount_;
    ++b->pairCount_;
  }
  return it->second;
}

void ContactTracker::Erase(const Key& k) {
  auto it = pairs_.find(k);
  if (it == pairs_.end()) return;
  for (ObjectId id : {it->second.a, it->second.b})
    if (auto* c = static_cast<Collider2D*>(Object::Resolve(id)))
      if (c->pairCount_ > 0) --c->pairCount_;
  pairs_.erase(it);
}

void ContactTracker::MarkDirty(const Key& k, Pair& p) {
  // However many fixture callbacks arrive in a step, the pair is queued once; DeliverStep clears
  // the flag when it takes the key up.
  if (p.dirty) return;
  p.dirty = true;
  dirty_.push_back(k);
}

bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  // A fixture without a collider has no layer to look up, so it is let through.
  if (!ca || !cb) return true;
  return !PhysicsSettings::Get().Ignored(ca->layer(), cb->layer());
}

void ContactTracker::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb) return;
  bool sensor = fa->IsSensor() || fb->IsSensor();
  bool swapped = false;
  Key k = MakeKey(ca, cb, sensor, &swapped);
  Pair& p = Obtain(k, ca, cb);
  // The increment comes first in the condition, so each fixture contact is counted even when
  // nothing is captured. A collider touching with three fixtures counts to 3 but captures only at
  // the first. A reported pair whose fixture is rebuilt captures nothing, as no new enter will be
  // sent for it.
  if (p.fixtureContacts++ == 0 && !p.reported && !p.captured && !sensor) {
    // Box2D begins a contact in the narrow phase, before the solver: these are still the
    // approach velocities (the same PreSolve would see), which damage and shattering need.
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    Captured& cap = p.capture;
    cap.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
    cap.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
    cap.normal = FromB2(wm.normal);
    cap.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < cap.pointCount && i < 2; ++i) {
      cap.points[i] = FromB2(wm.points[i]);
      cap.separations[i] = wm.separations[i];
    }
    // Box2D's normal runs from fixture A to fixture B. If the key reversed that order, the
    // velocities trade places and the normal flips, so the capture reads from the pair's a to its
    // b.
    if (swapped) {
      std::swap(cap.velocityA, cap.velocityB);
      cap.normal = -cap.normal;
    }
    p.captured = true;
  }
  MarkDirty(k, p);
}

void ContactTracker::EndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb) return;
  Key k = MakeKey(ca, cb, fa->IsSensor() || fb->IsSensor());
  Pair* p = Find(k);
  if (!p) return;
  // No exit is decided here: if the count goes 1, 0, 1 before DeliverStep, the pair still matches
  // its last report and no event goes out.
  if (p->fixtureContacts > 0) --p->fixtureContacts;
  MarkDirty(k, *p);
}

void ContactTracker::BeginSweep() {
  // Zero is the stamp a new Pair starts with, so a wrapped counter moves on to 1.
  if (++sweepStamp_ == 0) sweepStamp_ = 1;
}

bool ContactTracker::SeenThisSweep(const Collider2D* a, const Collider2D* b) const {
  const Pair* p = Find(MakeKey(a, b, true));
  return p && p->manual && p->manualStamp == sweepStamp_;
}

void ContactTracker::MarkOverlap(Collider2D* a, Collider2D* b) {
  Key k = MakeKey(a, b, true);
  Pair& p = Obtain(k, a, b);
  // An overlap lasting from earlier sweeps only gets the new stamp; EndSweep reads an old stamp as
  // an overlap that ended.
  p.manualStamp = sweepStamp_;
  if (p.manual) return;
  p.manual = true;
  manualPairs_.push_back(k);
  MarkDirty(k, p);
}

void ContactTracker::EndSweep() {
  // Compacts the list in place, with w trailing the read position. Given A, B, C where B has an
  // old stamp, B is queued for its exit, C moves to index 1 and the list shrinks to 2.
  size_t w = 0;
  for (const Key& k : manualPairs_) {
    Pair* p = Find(k);
    if (!p || !p->manual) continue;
    if (p->manualStamp != sweepStamp_) {
      p->manual = false;
      MarkDirty(k, *p);
      continue;
    }
    manualPairs_[w++] = k;
  }
  manualPairs_.resize(w);
}

void ContactTracker::DeliverStep() {
  if (dirty_.empty()) return;
  delivering_.clear();
  delivering_.swap(dirty_);
  std::vector<Event>& events = events_;
  events.clear();
  for (const Key& k : delivering_) {
    Pair* p = Find(k);
    if (!p) continue;
    p->dirty = false;
    // Either source keeps a pair touching, so a trigger pair that passes from Box2D to the sweep
    // within a step sends nothing. A contact that began and ended since the last report is also
    // silent, because touching and reported are both false.
    bool touching = p->fixtureContacts > 0 || p->manual;
    if (touching && !p->reported) {
      p->reported = true;
      Event e;
      e.kind = p->sensor ? Kind::TriggerEnter : Kind::CollisionEnter;
      e.a = p->a;
      e.b = p->b;
      e.hasCapture = p->captured;
      e.capture = p->capture;
      events.push_back(e);
    } else if (!touching && p->reported) {
      p->reported = false;
      Event e;
      e.kind = p->sensor ? Kind::TriggerExit : Kind::CollisionExit;
      e.a = p->a;
      e.b = p->b;
      events.push_back(e);
    }
    // The events hold their own copies, so the pair can go before dispatch. Its capture goes with
    // it, and the next contact of these colliders captures afresh.
    if (!touching) Erase(k);
  }
  // Handlers may change anything now; what they change is reported after the next step.
  for (size_t i = 0; i < events.size(); ++i) Dispatch(events[i]);
}

// Call this while c still resolves, since DispatchSide gives up if either id does not. Pairs are
// erased before any handler runs, so handlers never meet a half-walked map.
void ContactTracker::ColliderGone(Collider2D* c) {
  if (c->pairCount_ == 0) return;
  uint64_t id = PackId(c->GetObjectId());
  std::vector<Key> keys;
  for (auto& [k, p] : pairs_)
    if (k.a == id || k.b == id) keys.push_back(k);
  // The map's order follows slot numbers; exits go out in creation order instead.
  std::sort(keys.begin(), keys.end(), [this](const Key& x, const Key& y) {
    const Pair& px = pairs_.find(x)->second;
    const Pair& py = pairs_.find(y)->second;
    if (px.serialA != py.serialA) return px.serialA < py.serialA;
    if (px.serialB != py.serialB) return px.serialB < py.serialB;
    return px.sensor < py.sensor;
  });
  std::vector<Event> exits;
  for (const Key& k : keys) {
    const Pair& p = pairs_.find(k)->second;
    // A partner going away in the same sweep of destruction hears nothing more.
    auto* partner = static_cast<Collider2D*>(Object::Resolve(k.a == id ? p.b : p.a));
    if (p.reported && partner && !partner->gameObject()->IsDestroying()) {
      Event e;
      e.kind = p.sensor ? Kind::TriggerExit : Kind::CollisionExit;
      e.a = p.a;
      e.b = p.b;
      e.skipA = k.a == id;
      e.skipB = k.b == id;
      exits.push_back(e);
    }
    Erase(k);
  }
  c->pairCount_ = 0;
  for (const Event& e : exits) Dispatch(e);
}

// Answers from what was reported, not from live contacts, so it agrees with the enters and exits
// handlers were sent.
bool ContactTracker::IsTouching(const Collider2D* a, const Collider2D* b) const {
  for (bool sensor : {false, true}) {
    const Pair* p = Find(MakeKey(a, b, sensor));
    if (p && p->reported) return true;
  }
  return false;
}

void ContactTracker::Clear() {
  pairs_.clear();
  dirty_.clear();
  manualPairs_.clear();
}

void ContactTracker::Dispatch(const Event& e) {
  if (!e.skipA) DispatchSide(e, true);
  if (!e.skipB) DispatchSide(e, false);
}

void ContactTracker::DispatchSide(const Event& e, bool sideA) {
  ObjectId selfId = sideA ? e.a : e.b;
  ObjectId otherId = sideA ? e.b : e.a;
  auto* self = static_cast<Collider2D*>(Object::Resolve(selfId));
  auto* other = static_cast<Collider2D*>(Object::Resolve(otherId));
  if (!self || !other) return;
  GameObject* go = self->gameObject();
  if (!go || !go->activeInHierarchy()) return;

  // Ids are gathered before the first call because a handler may add or remove components, which
  // would upset a loop over the live list.
  std::vector<ObjectId> targets;
  auto collect = [&targets](GameObject* o) {
    for (auto& comp : o->components())
      if (dynamic_cast<Behaviour*>(comp.get())) targets.push_back(comp->GetObjectId());
  };
  collect(go);
  Rigidbody2D* body = self->attachedRigidbody();
  // Behaviours on the body's object also hear contacts of colliders on its children; the
  // comparison avoids listing the same object twice.
  if (body && body->gameObject() != go) collect(body->gameObject());

  for (ObjectId id : targets) {
    auto* b = static_cast<Behaviour*>(Object::Resolve(id));
    if (!b || b->IsDestroying() || !b->gameObject()->activeInHierarchy()) continue;
    // An earlier handler may have deleted either collider.
    self = static_cast<Collider2D*>(Object::Resolve(selfId));
    other = static_cast<Collider2D*>(Object::Resolve(otherId));
    if (!self || !other) return;
    switch (e.kind) {
      case Kind::TriggerEnter:
        b->OnTriggerEnter2D(other);
        break;
      case Kind::TriggerExit:
        b->OnTriggerExit2D(other);
        break;
      case Kind::CollisionEnter:
      case Kind::CollisionExit: {
        Collision2D col;
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = other->attachedRigidbody();
        col.otherRigidbody = self->attachedRigidbody();
        col.gameObject = other->gameObject();
        col.transform = other->transform();
        if (e.hasCapture) {
          const Captured& cap = e.capture;
          Vector2 mine = sideA ? cap.velocityA : cap.velocityB;
          Vector2 theirs = sideA ? cap.velocityB : cap.velocityA;
          // The other's velocity as seen from self: mine (3,0) and theirs (1,0) give (-2,0), while
          // the opposite side gets (2,0).
          col.relativeVelocity = theirs - mine;
          col.contactCount = cap.pointCount;
          for (int i = 0; i < cap.pointCount && i < 2; ++i) {
            col.contacts[i].point = cap.points[i];
            // Each side gets the normal pointing from the other collider towards itself, so side a
            // sees the stored one negated.
            col.contacts[i].normal = sideA ? -cap.normal : cap.normal;
            col.contacts[i].separation = cap.separations[i];
          }
        } else {
          // Exits carry no capture, so velocities are read at delivery, and a collider without a
          // Rigidbody2D counts as at rest.
          Vector2 mine = col.otherRigidbody ? col.otherRigidbody->velocity() : Vector2{};
          Vector2 theirs = col.rigidbody ? col.rigidbody->velocity() : Vector2{};
          col.relativeVelocity = theirs - mine;
        }
        if (e.kind == Kind::CollisionEnter) {
          b->OnCollisionEnter2D(col);
        } else {
          b->OnCollisionExit2D(col);
        }
        break;
      }
    }
  }
}

}  // namespace bv
