#include "app/TargetPicker.h"

#include <cmath>
#include <vector>

#include "app/MachineGunner.h"
#include "combat/CriticalHpHowitzer.h"
#include "combat/HpBlockController.h"
#include "combat/Hp_Controller_Enemy.h"
#include "combat/MineController.h"
#include "enemies/HpControllerDogface.h"
#include "enemies/HpControllerHowitzer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/TankAiming.h"

namespace bv {

namespace {
// An enemy tank's turret, where a hit counts for more.
const Vector2 kWeakSpot(0, 0.3f);
// A crate nearer than this in front of a tank that could not get past it is in the way.
constexpr float kBlockReach = 10;
}  // namespace

bool TargetPicker::Alive(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  if (auto* hp = go->GetComponent<Hp_Controller_Enemy>()) return !hp->isKill;
  if (auto* gun = go->GetComponent<HpControllerHowitzer>()) return !gun->isKilled;
  if (auto* soldier = go->GetComponent<HpControllerDogface>()) return !soldier->IsKilled;
  return false;
}

bool TargetPicker::LiveMine(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  auto* mine = go->GetComponent<MineController>();
  return mine && !mine->isKill;
}

bool TargetPicker::StandingBlock(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  auto* block = go->GetComponent<HpBlockController>();
  return block && !block->isKill;
}

bool TargetPicker::Obstacle(GameObject* go) { return LiveMine(go) || StandingBlock(go); }

float TargetPicker::Harm(GameObject* go) {
  if (!go) return 0;
  if (auto* hp = go->GetComponent<Hp_Controller_Enemy>()) return hp->allDamage;
  if (auto* gun = go->GetComponent<HpControllerHowitzer>()) return -gun->hp;
  if (auto* soldier = go->GetComponent<HpControllerDogface>()) return -soldier->hp;
  if (auto* block = go->GetComponent<HpBlockController>()) return -block->hp;
  if (LiveMine(go)) return 0;
  return 1;  // a mine that went off
}

Vector2 TargetPicker::AimSpot(GameObject* go) {
  const Vector2 at(go->transform()->position());
  if (go->GetComponent<HpControllerHowitzer>()) {
    for (auto* zone : go->GetComponentsInChildren<CriticalHpHowitzer>())
      if (zone->GetComponent<Collider2D>() && zone->GetComponent<Collider2D>()->isTrigger())
        return Vector2(zone->transform()->position());
    return at + Vector2(0, 1);
  }
  if (auto* soldier = go->GetComponent<HpControllerDogface>())
    if (soldier->body) return Vector2(soldier->body->transform()->position()) + Vector2(0, 0.45f);
  return at + kWeakSpot;
}

GameObject* TargetPicker::Pick(bool wayBlocked) {
  TankAiming* me = TankAiming::Instance.Get();
  if (!me) return nullptr;
  const Vector2 from(me->transform()->position());
  GameObject* best = nullptr;
  float bestDistance = 1e9f;
  // Soldiers are the machine gun's when there is one: the cannon takes them last.
  const bool gun = MachineGunner::Fitted();
  std::vector<GameObject*> mines;
  for (Scene* scene : Engine::LoadedScenes()) {
    for (auto& o : scene->objects()) {
      GameObject* go = o.get();
      if (LiveMine(go) || (wayBlocked && StandingBlock(go))) mines.push_back(go);
      if (!Alive(go)) continue;
      const float d = (Vector2(go->transform()->position()) - from).magnitude() +
                      (gun && MachineGunner::GunTarget(go) ? 1000.0f : 0.0f);
      if (d < bestDistance) {
        bestDistance = d;
        best = go;
      }
    }
  }
  if (!best) return nullptr;
  // A mine on the way to it is shot from a safe distance before the tank drives over it, and
  // a crate the tank could not get past is shot out of the way.
  const float enemyX = best->transform()->position().x;
  GameObject* mine = nullptr;
  float mineDistance = 1e9f;
  for (GameObject* go : mines) {
    const float x = go->transform()->position().x;
    const float d = std::fabs(x - from.x);
    const bool onTheWay = (x - from.x) * (enemyX - x) > 0;
    const bool inReach = LiveMine(go) ? d > kMineSafeDistance && d < kStandOff : d < kBlockReach;
    if (onTheWay && inReach && d < mineDistance) {
      mineDistance = d;
      mine = go;
    }
  }
  return mine ? mine : best;
}

}  // namespace bv
