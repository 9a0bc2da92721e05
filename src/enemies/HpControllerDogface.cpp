/*
 * Takes a soldier from living target to ragdoll. Damage through HittingEnemy and the loss of his
 * support, watched by Update, both end in Kill, which pays the reward, silences his weapons and
 * releases his limbs to physics. IsKilled makes this happen once, and EnemyDogface reads it to
 * stop firing.
 */
#include "enemies/HpControllerDogface.h"

#include "core/EarnedMoneyController.h"
#include "core/EventManager.h"
#include "enemies/EnemyDogface.h"
#include "levels/ScoreController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "settings/SoundControllers.h"

BV_COMPONENT(HpControllerDogface);

void HpControllerDogface::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("hp", hp);
  v("body", body);
  v("Enemy", Enemy);
  v("platform", platform);
  v("scoreForDeath", scoreForDeath);
  v("earnedMoneyForDead", earnedMoneyForDead);
  v("head", head);
  v("l_Arm", l_Arm);
  v("r_Arm", r_Arm);
  v("l_Arm_Part", l_Arm_Part);
  v("r_Arm_Part", r_Arm_Part);
  v("l_Leg", l_Leg);
  v("r_Leg", r_Leg);
  v("l_Foot", l_Foot);
  v("r_Foot", r_Foot);
  v("weapon", weapon);
}

void HpControllerDogface::Start() { EventManager::EnemyStart(scoreForDeath); }

void HpControllerDogface::Update() {
  // Only a support that existed and is gone takes him down; a hinge held by the world
  // never breaks that way.
  if (!IsKilled && platform && platform->isBroken()) Kill(false);
}

// Reaching exactly 0 kills. With 10 hp and hits of 4, the third hit is fatal, and it plays the hit
// sound before the death sound.
void HpControllerDogface::HittingEnemy(float damage, bool IsExplosion) {
  if (IsKilled) return;
  hp -= damage;
  if (SoundControllers::Instance) SoundControllers::Instance->HitSoundStickman();
  if (hp <= 0) Kill(IsExplosion);
}

void HpControllerDogface::Kill(bool IsExplosion) {
  if (IsKilled) return;
  if (SoundControllers::Instance) SoundControllers::Instance->KillSoundStickman();
  if (ScoreController::Instance) ScoreController::Instance->AddScore(scoreForDeath);
  if (EarnedMoneyController::Instance)
    EarnedMoneyController::Instance->AddEarnedMoney(earnedMoneyForDead);
  // Set before the aims are cancelled, so the weapons' own checks keep them from scheduling new
  // ones.
  IsKilled = true;
  for (EnemyDogface* gun : gameObject()->GetComponentsInChildren<EnemyDogface>(true))
    gun->CancelAim();
  // A running animator would go on posing the limbs that physics is about to move.
  if (body)
    if (auto* anim = body->GetComponent<bv::Animator>()) anim->SetEnabled(false);
  if (auto* hinge = GetComponent<bv::HingeJoint2D>()) bv::Destroy(hinge);
  if (auto* own = GetComponent<bv::Rigidbody2D>()) bv::Destroy(own);
  // Empty slots are skipped. A death without a blast, such as a lost support, leaves the limbs'
  // hinges whole.
  for (const bv::Ref<bv::Rigidbody2D>& part : Enemy) {
    if (!part) continue;
    part->SetIsKinematic(false);
    // A blast tears about half the joints, so limbs fly apart.
    if (IsExplosion && bv::Random::value() >= 0.5f)
      if (auto* hinge = part->GetComponent<bv::HingeJoint2D>()) hinge->SetEnabled(false);
  }
  EventManager::DeathEnemy();
}
