/*
 * Counts down a gun's hit points and turns it into wreckage once. Damage leads to Kill, which pays
 * out, raises the death event and frees the parts. The gunner classes read isKilled to stop aiming
 * and firing.
 */
#include "enemies/HpControllerHowitzer.h"

#include "core/EarnedMoneyController.h"
#include "core/EventManager.h"
#include "levels/ScoreController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

BV_COMPONENT(HpControllerHowitzer);

void HpControllerHowitzer::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("hp", hp);
  v("scoreForDeath", scoreForDeath);
  v("earningMoneyForDeath", earningMoneyForDeath);
  v("bodyHowitzer", bodyHowitzer);
}

void HpControllerHowitzer::Start() { EventManager::EnemyStart(scoreForDeath); }

void HpControllerHowitzer::Damage(float damage) {
  // A wreck keeps its count of zero: hits on it pay and raise nothing.
  if (isKilled) return;
  hp -= damage;
  if (hp <= 0) Kill();
}

void HpControllerHowitzer::Kill() {
  if (isKilled) return;
  if (ScoreController::Instance) ScoreController::Instance->AddScore(scoreForDeath);
  if (EarnedMoneyController::Instance)
    EarnedMoneyController::Instance->AddEarnedMoney(earningMoneyForDeath);
  // Set before the event is raised, so a handler that damages the piece again finds it already
  // dead.
  isKilled = true;
  EventManager::DeathEnemy();
  for (const bv::Ref<bv::Rigidbody2D>& body : bodyHowitzer) {
    if (!body) continue;
    body->SetIsKinematic(false);
    // Each part loses its hinge, so nothing holds the pieces together as they fall.
    if (auto* hinge = body->GetComponent<bv::HingeJoint2D>()) hinge->SetEnabled(false);
  }
}
