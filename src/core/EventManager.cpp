/*
 * Turns each named game moment into a synchronous raise of one static event, so its handlers have
 * finished before the caller's next statement. A moment with no subscribers passes silently.
 */
#include "core/EventManager.h"

void EventManager::Purchase() { Buy.Raise(); }
void EventManager::EquipTank() { Equip.Raise(); }
void EventManager::FailedGame() { GameOver.Raise(); }
void EventManager::DeathEnemy() { KillEnemy.Raise(); }
void EventManager::YourWin() { LevelComplete.Raise(); }
void EventManager::OutAmm() { OutAmmunation.Raise(); }
void EventManager::EnemyStart(int score) { SpawnEnemy.Raise(score); }
void EventManager::MusicEditSetting() { MusicSetting.Raise(); }
void EventManager::SoundEditSetting() { SoundSetting.Raise(); }
void EventManager::AimEditSetting() { AimSetting.Raise(); }
void EventManager::ControllEditSetting() { ControllSetting.Raise(); }

// A raise already in progress keeps walking its own snapshot, and unsubscribing from an emptied
// event does nothing.
void EventManager::Reset() {
  Buy.Clear();
  Equip.Clear();
  GameOver.Clear();
  KillEnemy.Clear();
  LevelComplete.Clear();
  OutAmmunation.Clear();
  SpawnEnemy.Clear();
  MusicSetting.Clear();
  SoundSetting.Clear();
  AimSetting.Clear();
  ControllSetting.Clear();
}
