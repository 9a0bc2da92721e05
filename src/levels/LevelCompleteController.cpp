#include "levels/LevelCompleteController.h"

#include "platform/engine/ComponentRegistry.h"

BV_COMPONENT(LevelCompleteController);

void LevelCompleteController::OnEnable() {
  subscriptions.Subscribe(
      EventManager::SpawnEnemy,
      EventManager::SpawnEnemyAction::Bind<&LevelCompleteController::AddEnemyCount>(this));
  subscriptions.Subscribe(
      EventManager::KillEnemy,
      EventManager::KillEnemyAction::Bind<&LevelCompleteController::CheckCountEnemy>(this));
}

void LevelCompleteController::OnDisable() { subscriptions.UnsubscribeAll(); }

void LevelCompleteController::AddEnemyCount(int /*score*/) { ++countEnemy; }

void LevelCompleteController::CheckCountEnemy() {
  --countEnemy;
  // Only the step from one to none wins; a stray extra kill below zero does not.
  if (countEnemy == 0) EventManager::YourWin();
}
