/*
 * Sizes the blast's trigger and push when it starts, then reacts to each collider that enters. The
 * reaction is a single else-if chain, so an object gets the first branch that fits: block, barrel,
 * mine, track piece, then weak spot. A mine set off here leaves a wave of its own, which is how
 * explosions spread.
 */
#include "combat/ExplosionController.h"

#include "combat/BarellGasController.h"
#include "combat/CriticalTankHp.h"
#include "combat/DestructionKits.h"
#include "combat/GameLayers.h"
#include "combat/HpBlockController.h"
#include "combat/Hp_Controller.h"
#include "combat/MineController.h"
#include "combat/Tags.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PointEffector2D.h"

BV_COMPONENT(ExplosionController);

void ExplosionController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("explosionRadius", explosionRadius);
}

void ExplosionController::Awake() { GameLayers::Apply(); }

// HazardBlast::Wave writes explosionRadius only after the copy exists, so the radius is read here
// and not in Awake. A radius of 2 gives a push of 5002.
void ExplosionController::Start() {
  if (auto* circle = GetComponent<bv::CircleCollider2D>()) circle->SetRadius(explosionRadius);
  if (auto* push = GetComponent<bv::PointEffector2D>())
    push->SetForceMagnitude(explosionRadius + 5000);
}

void ExplosionController::OnTriggerEnter2D(bv::Collider2D* other) {
  bv::GameObject* go = other->gameObject();
  if (auto* block = go->GetComponent<HpBlockController>()) {
    block->KillBlock();
    DestructionKits::Explode(go, 2, 10);
  } else if (go->CompareTag(Tags::BarrelsGas)) {
    if (auto* barrel = go->GetComponent<BarellGasController>()) barrel->HitBarrels(50);
  } else if (go->CompareTag(Tags::Mine)) {
    // Sets off a mine with 50 hit points or fewer, and its score is paid.
    if (auto* mine = go->GetComponent<MineController>()) mine->HitMine(50);
  } else if (go->CompareTag(Tags::Track)) {
    bv::Destroy(go);
  } else if (auto* zone = go->GetComponent<CriticalTankHp>()) {
    // A flat 5 per weak spot caught, whatever the blast or the shell.
    if (zone->hp_controll) zone->hp_controll->Hp_Damage(5);
  }
}
