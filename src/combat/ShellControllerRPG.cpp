/*
 * Sorts each contact of the rocket by health component first, then by tag, with scenery as the
 * last resort. Direct tank hits are settled here, while debris, water, obstacles and scenery go to
 * the handlers shared through Projectile. Soldiers, mines and aircraft do not consume the rocket,
 * so one flight can run the chain several times.
 */
#include "combat/ShellControllerRPG.h"

#include "combat/CriticalTankHpEnemy.h"
#include "combat/Hp_Controller.h"
#include "combat/Hp_Controller_Enemy.h"
#include "combat/MineController.h"
#include "combat/Tags.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/ClipNames.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "settings/SoundControllers.h"

BV_COMPONENT(ShellControllerRPG);

void ShellControllerRPG::Fields(bv::FieldVisitor& v) {
  Projectile::Fields(v);
  v("damage", damage);
  v("StampTex", StampTex);
  v("Explosion", Explosion);
  v("Explosion1", Explosion1);
}

void ShellControllerRPG::Start() {
  bv::AudioKit::Instance().PlayClip(bv::ClipNames::TankShot);
  if (Explosion1) bv::Instantiate(Explosion1, transform()->position(), transform()->rotation());
}

void ShellControllerRPG::OnTriggerEnter2D(bv::Collider2D* other) {
  if (SoundControllers::Instance) SoundControllers::Instance->ExplodeRpg();
  bv::GameObject* go = other->gameObject();
  if (go == shellParent.Get()) return;

  // The order matters: the tag branches are reached only without this component. The empty
  // aircraft branch is needed too, since without it an aircraft would fall into the last else and
  // be treated as scenery.
  if (auto* hp = go->GetComponent<Hp_Controller>()) {
    hp->Hp_Damage(damage);
    SpawnImpactHere();
    Consume();
  } else if (go->CompareTag(Tags::EnemyDogface)) {
    SpawnImpactHere();
    SpawnBlast(Explosion);
  } else if (go->CompareTag(Tags::Sliced)) {
    HitDebris(go, Explosion);
  } else if (go->CompareTag(Tags::Water)) {
    Sink();
  } else if (go->CompareTag(Tags::Let)) {
    HitObstacle(go, Explosion, StampTex, static_cast<int>(damage));
  } else if (go->CompareTag(Tags::Mine)) {
    // It sets the mine off and flies on.
    if (auto* mine = go->GetComponent<MineController>()) mine->HitMine(static_cast<int>(damage));
  } else if (go->CompareTag(Tags::AirPlane)) {
    // Rockets are aimed at the ground; an aircraft in the way is not hit.
  } else if (go->CompareTag(Tags::TankEnemy)) {
    // Enemy tanks are kept out of HitScenery even when HitEnemyTank finds nothing to damage; the
    // rocket then flies on.
    HitEnemyTank(go);
  } else {
    HitScenery(go, Explosion, StampTex);
  }
}

void ShellControllerRPG::HitEnemyTank(bv::GameObject* other) {
  if (auto* enemy = other->GetComponent<Hp_Controller_Enemy>()) {
    enemy->Hp_Damage(damage);
    SpawnImpactHere();
    Consume();
  }
  // A hit zone passes the damage on to the controller it points to. With no controller linked, the
  // rocket still flashes and is spent.
  if (auto* zone = other->GetComponent<CriticalTankHpEnemy>()) {
    if (zone->hp_controll) zone->hp_controll->Hp_Damage(damage);
    SpawnImpactHere();
    Consume();
  }
}
