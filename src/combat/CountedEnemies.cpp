/*
 * Walks an object's subtree and kills enemies through their own Kill methods: first the tanks,
 * guns and soldiers found there, then the owners reached through weak spots, which may sit outside
 * the subtree.
 */
#include "combat/CountedEnemies.h"

#include "combat/CriticalHp.h"
#include "combat/CriticalHpHowitzer.h"
#include "combat/Hp_Controller_Enemy.h"
#include "enemies/HpControllerDogface.h"
#include "enemies/HpControllerHowitzer.h"
#include "platform/engine/GameObject.h"

void CountedEnemies::KillBeforeRemoval(bv::GameObject* object) {
  if (!object || object->IsDestroying()) return;
  for (Hp_Controller_Enemy* enemy : object->GetComponentsInChildren<Hp_Controller_Enemy>(true))
    if (!enemy->isKill) enemy->Kill();
  for (HpControllerHowitzer* piece : object->GetComponentsInChildren<HpControllerHowitzer>(true))
    piece->Kill();
  for (HpControllerDogface* soldier : object->GetComponentsInChildren<HpControllerDogface>(true))
    soldier->Kill(true);
  // A weak spot blown off alone would leave its owner standing and beyond harm: the owner
  // goes with it.
  for (CriticalHpHowitzer* zone : object->GetComponentsInChildren<CriticalHpHowitzer>(true))
    if (zone->hpController) zone->hpController->Kill();
  // An owner inside the subtree was already killed above and gets a second Kill here, so its Kill
  // has to tolerate repeats.
  for (CriticalHp* zone : object->GetComponentsInChildren<CriticalHp>(true))
    if (zone->HpController) zone->HpController->Kill(true);
}
