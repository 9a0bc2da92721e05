/*
 * Announces an enemy when it starts and again when it dies, and in between adds up its damage and
 * redraws its own bar. Kill is the only place that pays out, and it leaves the wreck in the scene
 * for one more second.
 */
#include "combat/Hp_Controller_Enemy.h"

#include "combat/DamageTally.h"
#include "combat/HpBar.h"
#include "core/EarnedMoneyController.h"
#include "core/EventManager.h"
#include "levels/ScoreController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"

BV_COMPONENT(Hp_Controller_Enemy);

void Hp_Controller_Enemy::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("anim", anim);
  v("hp", hp);
  v("allDamage", allDamage);
  v("HpBar", HpBar);
  v("scoreForDeath", scoreForDeath);
  v("earningMoneyForDeath", earningMoneyForDeath);
}

// The level counts its enemies by these announcements.
void Hp_Controller_Enemy::Start() { EventManager::EnemyStart(scoreForDeath); }

void Hp_Controller_Enemy::Hp_Damage(float damage) {
  // With hp 100 and 80 damage already taken, a hit of 50 is capped at 100: the fill becomes 0 and
  // Kill runs.
  float fill = AddDamage(allDamage, hp, damage);
  HpBar::SetFill(HpBar, fill);
  if (hp <= allDamage) Kill();
}

void Hp_Controller_Enemy::Kill() {
  // Shells that land in the same frame as the lethal one find a wreck and pay nothing.
  if (isKill) return;
  if (ScoreController::Instance) ScoreController::Instance->AddScore(scoreForDeath);
  if (EarnedMoneyController::Instance)
    EarnedMoneyController::Instance->AddEarnedMoney(earningMoneyForDeath);
  EventManager::DeathEnemy();
  if (anim) anim->SetBool("Destroy", true);
  if (HpBar) HpBar->SetActive(false);
  isKill = true;
  // The animator may sit on a different object, and then that object is the one removed. The
  // second's delay lets the "Destroy" animation show.
  bv::Destroy(anim ? anim->gameObject() : gameObject(), 1.0f);
}
