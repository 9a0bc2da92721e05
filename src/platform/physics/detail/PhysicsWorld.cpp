/*
 * Steps the Box2D world and keeps bodies and game objects in agreement around each step. Step
 * pulls transforms into bodies, turns queued moves into velocities, lets Box2D solve, writes
 * results back, sweeps for trigger pairs Box2D does not make, and lets the ContactTracker call
 * handlers last. Colliders, joints and effectors are registered by plain pointer and not owned,
 * while hosts are deleted by RemoveHost or the destructor. A host's place in hosts_, its listIndex
 * and its entries in fresh_ and staticHosts_ have to change together.
 */
#include "platform/physics/detail/PhysicsWorld.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Effector2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/B2Convert.h"
#include "platform/physics/detail/PhysicsSettings.h"

namespace bv {

namespace {
// Never destroyed at exit: scene objects may outlive any static order.
PhysicsWorld* current = nullptr;

// Makes membership match the flag, so repeated calls neither add duplicates nor fail on a missing
// item. Erasing keeps the order of the others.
template <class T>
void SetMember(std::vector<T*>& list, T* item, bool member) {
  auto it = std::find(list.begin(), list.end(), item);
  if (member && it == list.end()) list.push_back(item);
  if (!member && it != list.end()) list.erase(it);
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  if (!current) {
    PhysicsSystem::EnsureAdded();
    current = new PhysicsWorld();
  }
  return *current;
}

// Null before the first Get and after Drop; unlike Get, it never creates a world.
PhysicsWorld* PhysicsWorld::Current() { return current; }

void PhysicsWorld::Drop() {
  delete current;
  current = nullptr;
}

PhysicsWorld::PhysicsWorld() {
  world_ = std::make_unique<b2World>(ToB2(PhysicsSettings::Get().gravity));
  world_->SetContactListener(&contacts_);
  world_->SetContactFilter(&contacts_);
  world_->SetDestructionListener(&jointListener_);
  b2BodyDef def;
  // A default definition gives a static body at the origin. It has no host, so loops over hosts_
  // pass it by.
  ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  // Whatever still holds a piece of the world forgets it; b2World frees the rest.
  for (Joint2D* j : joints_) j->joint_ = nullptr;
  // Hosts are deleted directly, since RemoveHost would reorder hosts_ under this loop. Their
  // bodies go with the b2World.
  for (BodyHost* h : hosts_) {
    for (Collider2D* c : h->colliders) {
      c->fixtures_.clear();
      c->host_ = nullptr;
      c->pairCount_ = 0;
    }
    if (h->rigidbody) h->rigidbody->host_ = nullptr;
    delete h;
  }
  // Members are destroyed in reverse order of declaration, so the listeners go before world_;
  // unhooking them leaves it no pointer to a destroyed object.
  world_->SetDestructionListener(nullptr);
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
}

BodyHost* PhysicsWorld::AddHost(GameObject* owner, Rigidbody2D* rigidbody) {
  auto* h = new BodyHost(*world_, owner, rigidbody);
  h->listIndex = static_cast<int>(hosts_.size());
  hosts_.push_back(h);
  fresh_.push_back(h);
  return h;
}

void PhysicsWorld::RemoveHost(BodyHost* h) {
  h->Destroy();
  // A host removed before its first sync is still listed here, and SyncFresh would otherwise use
  // it after deletion.
  fresh_.erase(std::remove(fresh_.begin(), fresh_.end(), h), fresh_.end());
  // The last host fills the gap: removing B from A, B, C, D puts D at index 1 and drops the end.
  // If h is itself the last, it is written over itself and popped.
  BodyHost* last = hosts_.back();
  hosts_[h->listIndex] = last;
  last->listIndex = h->listIndex;
  hosts_.pop_back();
  if (!h->rigidbody) staticHosts_.erase(h->owner);
  delete h;
}

BodyHost* PhysicsWorld::StaticHostFor(GameObject* owner) {
  auto it = staticHosts_.find(owner);
  if (it != staticHosts_.end()) return it->second;
  BodyHost* h = AddHost(owner, nullptr);
  staticHosts_[owner] = h;
  return h;
}

// A Rigidbody2D's host stays even without colliders. The host may be deleted on return, so callers
// must not use it afterwards.
void PhysicsWorld::ReleaseIfEmpty(BodyHost* h) {
  if (!h->rigidbody && h->colliders.empty()) RemoveHost(h);
}

void PhysicsWorld::ColliderAttached(Collider2D* c) {
  SetMember(triggers_, c, c->isTrigger_);
  // Colliders whose body belongs to another object are listed for SyncAll to watch. This reads
  // host_, so the host has to be set before the call.
  SetMember(compound_, c, c->host_ && c->host_->owner != c->gameObject());
  SetMember(pointAnswering_, c, c->AnswersPointTest());
}

void PhysicsWorld::ColliderDetached(Collider2D* c) {
  SetMember(triggers_, c, false);
  SetMember(compound_, c, false);
  SetMember(pointAnswering_, c, false);
}

void PhysicsWorld::TriggerChanged(Collider2D* c) { SetMember(triggers_, c, c->isTrigger_); }

void PhysicsWorld::AddJoint(Joint2D* j) { SetMember(joints_, j, true); }

void PhysicsWorld::RemoveJoint(Joint2D* j) {
  SetMember(joints_, j, false);
  // A joint still waiting to be created has to leave this list too, or the next PreStep would call
  // TryCreate on it.
  SetMember(pendingJoints_, j, false);
}

void PhysicsWorld::QueueJoint(Joint2D* j) { SetMember(pendingJoints_, j, true); }

void PhysicsWorld::AddEffector(Effector2D* e) { SetMember(effectors_, e, true); }
void PhysicsWorld::RemoveEffector(Effector2D* e) { SetMember(effectors_, e, false); }

void PhysicsWorld::SyncFresh() {
  if (fresh_.empty()) return;
  // Taking the batch out first means a host added during the sync waits in fresh_ for the next
  // call.
  std::vector<BodyHost*> batch;
  batch.swap(fresh_);
  for (BodyHost* h : batch) {
    h->fresh = false;
    h->SyncFromTransform();
  }
}

void PhysicsWorld::SyncAll() {
  fresh_.clear();
  // Colliders whose object was put under another body (or out from under one) move over.
  std::vector<Collider2D*> rehome;
  for (size_t i = 0; i < hosts_.size(); ++i) {
    BodyHost* h = hosts_[i];
    h->fresh = false;
    // The sync is the first operand, so it runs for each host. A collider-only host that moved and
    // now has a Rigidbody2D above it hands over all its colliders.
    if (h->SyncFromTransform() && !h->rigidbody && NearestBody(h->owner))
      rehome.insert(rehome.end(), h->colliders.begin(), h->colliders.end());
  }
  // Rebuilding leaves the list alone; moving over waits until after the loop.
  for (size_t i = 0; i < compound_.size(); ++i) {
    Collider2D* c = compound_[i];
    if (!c->host_) continue;
    // The sum stops below the body's object, so moving the body itself rebuilds nothing, while
    // moving the collider's object or one in between does. The body then either stays the same and
    // the fixtures are rebuilt in place, or differs and the collider is moved over.
    if (ChainVersion(c->transform(), c->host_->owner->transform()) == c->compoundVersion_) continue;
    if (NearestBody(c->gameObject()) != c->host_->rigidbody) {
      rehome.push_back(c);
    } else {
      c->RebuildFixtures();
    }
  }
  for (Collider2D* c : rehome)
    if (c->host_) c->Reattach();
}

// Box2D keeps its earlier filter answer for existing contacts; this makes it ask ShouldCollide
// again, as a changed ignore mask requires.
void PhysicsWorld::Refilter() {
  for (BodyHost* h : hosts_)
    for (b2Fixture* f = h->body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::SetGravity(Vector2 g) {
  world_->SetGravity(ToB2(g));
  // Box2D does not apply gravity to sleeping bodies, so one at rest would ignore the change until
  // something woke it.
  for (BodyHost* h : hosts_)
    if (h->body->GetType() == b2_dynamicBody) h->body->SetAwake(true);
}

void PhysicsWorld::Step(float dt) {
  lastDt_ = dt;
  PreStep(dt);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  PostStep();
  // Runs once PostStep has settled the poses, and before delivery so that its enters and exits
  // join this step's report.
  SweepTriggers();
  contacts_.DeliverStep();
}

void PhysicsWorld::PreStep(float dt) {
  SyncAll();

  if (!pendingJoints_.empty()) {
    // Joints that cannot be created yet go back on the list for the next step; the swap keeps this
    // loop off the list it appends to.
    std::vector<Joint2D*> pending;
    pending.swap(pendingJoints_);
    for (Joint2D* j : pending)
      if (!j->TryCreate()) pendingJoints_.push_back(j);
  }

  for (BodyHost* h : hosts_) {
    b2Body* b = h->body;
    // Comes before the static and enabled checks, because static hosts wake their neighbours too.
    if (h->wakeNeighbours || h->wakeRebuilt) WakeAround(*h);
    if (!h->rigidbody || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    if (h->hasMoveTarget) {
      // By velocity for this one step, so the move pushes what is in the way.
      h->hasMoveTarget = false;
      h->restoreVelocity = true;
      h->savedVelocity = FromB2(b->GetLinearVelocity());
      // Covers the whole distance in one step: 1 unit at dt 0.02 needs a velocity of 50. This
      // requires a dt above zero.
      b->SetLinearVelocity(ToB2((h->moveTarget - FromB2(b->GetPosition())) / dt));
      b->SetAwake(true);
      h->arriving = b->GetType() == b2_kinematicBody;
    }
    if (h->hasRotationTarget) {
      h->hasRotationTarget = false;
      h->restoreAngular = true;
      h->savedAngular = b->GetAngularVelocity();
      // Box2D angles accumulate full turns, so a plain subtraction could ask for extra spins. A
      // difference of 20 degrees at dt 0.02 becomes 1000 degrees per second, then radians.
      float delta = Mathf::DeltaAngle(b->GetAngle() * Mathf::Rad2Deg, h->rotationTarget);
      b->SetAngularVelocity(delta * Mathf::Deg2Rad / dt);
      b->SetAwake(true);
    }
    RigidbodyConstraints2D c = h->rigidbody->constraints_;
    bool fx = HasFlag(c, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlag(c, RigidbodyConstraints2D::FreezePositionY);
    // Applied after the move velocity, so a frozen axis also cancels its share of a queued move.
    if (fx || fy) {
      b2Vec2 v = b->GetLinearVelocity();
      if (fx) v.x = 0;
      if (fy) v.y = 0;
      b->SetLinearVelocity(v);
    }
  }

  for (size_t i = 0; i < effectors_.size(); ++i) effectors_[i]->Step(dt);
}

void PhysicsWorld::PostStep() {
  nested_.clear();
  for (BodyHost* h : hosts_) {
    b2Body* b = h->body;
    if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    // Puts back the velocity saved in PreStep, or the body would carry on at the speed of the
    // move.
    if (h->restoreVelocity) {
      h->restoreVelocity = false;
      b->SetLinearVelocity(ToB2(h->savedVelocity));
    }
    if (h->arriving) {
      // Nothing pushes a kinematic body, but Box2D caps a step's travel: land on the target.
      h->arriving = false;
      b->SetTransform(ToB2(h->moveTarget), b->GetAngle());
    }
    if (h->restoreAngular) {
      h->restoreAngular = false;
      b->SetAngularVelocity(h->savedAngular);
    }
    if (h->rigidbody) {
      RigidbodyConstraints2D c = h->rigidbody->constraints_;
      bool fx = HasFlag(c, RigidbodyConstraints2D::FreezePositionX);
      bool fy = HasFlag(c, RigidbodyConstraints2D::FreezePositionY);
      // Follows the arrival snap, so a frozen axis wins over the move target. With X frozen at 4,
      // a body nudged to (4.01, 0.5) returns to (4, 0.5), and that is stored as the new
      // frozenPosition.
      if (fx || fy) {
        // Box2D has no per-axis lock: the solver may have nudged it, so put it back.
        Vector2 p = FromB2(b->GetPosition());
        Vector2 keep = p;
        b2Vec2 v = b->GetLinearVelocity();
        if (fx) {
          keep.x = h->frozenPosition.x;
          v.x = 0;
        }
        if (fy) {
          keep.y = h->frozenPosition.y;
          v.y = 0;
        }
        if (keep.x != p.x || keep.y != p.y) b->SetTransform(ToB2(keep), b->GetAngle());
        b->SetLinearVelocity(v);
        h->frozenPosition = keep;
      }
    }
    Transform* t = h->owner->transform();
    if (t->parent()) {
      int depth = 0;
      for (Transform* p = t->parent(); p; p = p->parent()) ++depth;
      // Nested bodies are queued even when asleep, since a parent that moved has carried their
      // transforms away from their bodies.
      nested_.push_back({depth, h});
      continue;
    }
    if (b->IsAwake()) {
      h->WriteToTransform();
      h->RecordTransform();
    }
  }
  if (nested_.empty()) return;
  // Parents first, so a child body is placed after the parent that carries its transform.
  std::sort(nested_.begin(), nested_.end(), [](const auto& x, const auto& y) {
    // Equal depths fall back to listIndex, because std::sort promises no order for ties.
    return x.first != y.first ? x.first < y.first : x.second->listIndex < y.second->listIndex;
  });
  for (auto& [depth, h] : nested_) h->WriteToTransform();
  // Recorded only when the whole chain has its final values; otherwise the next sync could take
  // this step's own writes for a move by game code.
  for (auto& [depth, h] : nested_) h->RecordTransform();
}

void PhysicsWorld::WakeAround(BodyHost& h) {
  bool all = h.wakeNeighbours;
  // Cleared up front, so each request is served once. A disabled body drops its request without
  // waking anything.
  h.wakeNeighbours = h.wakeRebuilt = false;
  if (!h.body->IsEnabled()) {
    for (Collider2D* c : h.colliders) c->wakeAround_ = false;
    return;
  }
  for (Collider2D* c : h.colliders) {
    if (!all && !c->wakeAround_) continue;
    c->wakeAround_ = false;
    for (b2Fixture* f : c->fixtures_) {
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        QueryShapes(*world_, f->GetAABB(i), [&](b2Fixture* g, int32) {
          b2Body* gb = g->GetBody();
          if (gb != h.body && gb->GetType() == b2_dynamicBody && !gb->IsAwake()) gb->SetAwake(true);
          return true;
        });
      }
    }
  }
}

void PhysicsWorld::SweepTriggers() {
  contacts_.BeginSweep();
  for (size_t t = 0; t < triggers_.size(); ++t) {
    Collider2D* c = triggers_[t];
    BodyHost* h = c->host_;
    if (!h || c->fixtures_.empty()) continue;
    b2Body* body = h->body;
    // Box2D pairs anything with a dynamic body itself.
    if (!body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
    for (b2Fixture* f : c->fixtures_) {
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        QueryShapes(*world_, f->GetAABB(i), [&](b2Fixture* g, int32 gi) {
          b2Body* gb = g->GetBody();
          // Returning true continues the query. A dynamic partner is left to Box2D, whose
          // callbacks already count that pair.
          if (gb == body || gb->GetType() == b2_dynamicBody) return true;
          Collider2D* other = ColliderOf(g);
          // Two triggers find each other, and a collider with several fixtures is found
          // repeatedly; the stamp spares those later finds the exact test.
          if (!other || other == c || contacts_.SeenThisSweep(c, other)) return true;
          // This search does not pass through Box2D's own contact filter, so the layer rule is
          // asked for here.
          if (!contacts_.ShouldCollide(f, g)) return true;
          // The query works on bounding boxes, which can overlap while the shapes do not.
          if (b2TestOverlap(f->GetShape(), i, g->GetShape(), gi, body->GetTransform(),
                            gb->GetTransform()))
            contacts_.MarkOverlap(c, other);
          return true;
        });
      }
    }
  }
  contacts_.EndSweep();
}

void PhysicsWorld::JointListener::SayGoodbye(b2Joint* joint) {
  // Box2D takes joints down with their body; the component learns it is gone.
  if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
    // Box2D frees the joint after this call, so the pointer must not outlive it.
    j->joint_ = nullptr;
    j->broken_ = true;
  }
}

// Box2D calls this for fixtures destroyed along with their body; dropping the pointer keeps
// fixtures_ free of dead entries.
void PhysicsWorld::JointListener::SayGoodbye(b2Fixture* fixture) {
  if (Collider2D* c = ColliderOf(fixture)) {
    auto& v = c->fixtures_;
    v.erase(std::remove(v.begin(), v.end(), fixture), v.end());
  }
}

}  // namespace bv
