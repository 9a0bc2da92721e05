#pragma once
#include "core/EventManager.h"
#include "platform/engine/Behaviour.h"

// Counts the enemies that take part in the battle; the death of the last one is the win.
class LevelCompleteController : public bv::Behaviour {
 public:
  int countEnemy = 0;

  void AddEnemyCount(int score);
  void CheckCountEnemy();

  void OnEnable() override;
  void OnDisable() override;

 private:
  EventManager::Subscriptions subscriptions;
};
