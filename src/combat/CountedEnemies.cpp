#include "combat/CountedEnemies.h"

#include "combat/Hp_Controller_Enemy.h"
#include "platform/engine/GameObject.h"

void CountedEnemies::KillBeforeRemoval(bv::GameObject* object) {
  if (!object || object->IsDestroying()) return;
  for (Hp_Controller_Enemy* enemy : object->GetComponentsInChildren<Hp_Controller_Enemy>(true))
    if (!enemy->isKill) enemy->Kill();
}
