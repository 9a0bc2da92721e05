#pragma once

#include "core/EventManager.h"
#include "platform/engine/Behaviour.h"

// Puts the equipped tank into the battle scene on creation and, on each respawn request,
// copies that tank once more at a random place inside the respawn box.
class SpawnController : public bv::Behaviour {
 public:
  static inline bv::Ref<SpawnController> Instance;

  // The tank placed on creation; null when the equipped tank has no usable template.
  bv::Ref<bv::GameObject> Tank;
  float timeSpawn = 0.0f;
  float minPosX = 0.0f;
  float maxPosX = 0.0f;
  float minPosY = 0.0f;
  float maxPosY = 0.0f;

  // Schedules one SpawnTank after 1 to 3 seconds; pending ones are kept.
  void Spawn();
  void SpawnTank();

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  EventManager::Subscriptions subscriptions;
};
