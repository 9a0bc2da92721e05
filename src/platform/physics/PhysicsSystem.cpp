#include "platform/physics/PhysicsSystem.h"

#include "platform/engine/Engine.h"
#include "platform/physics/detail/PhysicsSettings.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace bv {

namespace {
PhysicsSystem& Instance() {
  static PhysicsSystem system;
  return system;
}
bool added = false;
}  // namespace

void PhysicsSystem::EnsureAdded() {
  if (added) return;
  added = true;
  Engine::AddSystem(&Instance());
}

void PhysicsSystem::FixedStep(float dt) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Step(dt);
}

void PhysicsSystem::SceneUnloaded() {
  // A world that served other scenes keeps their traces in Box2D's proxy and contact order;
  // a fresh one makes a scene play the same whatever ran before it.
  if (PhysicsWorld* w = PhysicsWorld::Current(); w && w->Empty()) PhysicsWorld::Drop();
}

void PhysicsSystem::Reset() {
  PhysicsWorld::Drop();
  PhysicsSettings::Get() = PhysicsSettings{};
}

}  // namespace bv
