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

void PhysicsSystem::Reset() {
  PhysicsWorld::Drop();
  PhysicsSettings::Get() = PhysicsSettings{};
}

}  // namespace bv
