/*
 * Ends an aircraft when its hit points run out: Damage leads to Kill, which pays, plays the
 * explosion, leaves a random wreck and destroys the object. isKill stops a second hit from paying
 * twice.
 */
#include "enemies/HpControllersFlyMustang.h"

#include "core/EarnedMoneyController.h"
#include "enemies/AirPlaneController.h"
#include "levels/ScoreController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/render/Animator.h"
#include "settings/SoundControllers.h"

BV_COMPONENT(HpControllersFlyMustang);

void HpControllersFlyMustang::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("Hp", Hp);
  v("explode", explode);
  v("scoreForDeath", scoreForDeath);
  v("earningMoneyForDeath", earningMoneyForDeath);
}

void HpControllersFlyMustang::Damage(float damage) {
  if (isKill) return;
  Hp -= damage;
  if (Hp <= 0) Kill();
}

void HpControllersFlyMustang::Kill() {
  if (isKill) return;
  if (ScoreController::Instance) ScoreController::Instance->AddScore(scoreForDeath);
  if (EarnedMoneyController::Instance)
    EarnedMoneyController::Instance->AddEarnedMoney(earningMoneyForDeath);
  if (SoundControllers::Instance) SoundControllers::Instance->ExplodeShellTank();
  // An empty list offers no index to draw, and an empty slot leaves no wreck. The wreck copies the
  // plane's position and rotation, so it is made before the plane is destroyed.
  if (!explode.empty()) {
    const auto pick = static_cast<size_t>(bv::Random::Range(0, static_cast<int>(explode.size())));
    if (explode[pick])
      bv::Instantiate(explode[pick], transform()->position(), transform()->rotation());
  }
  isKill = true;
  // Both components are optional; a plane without them is still destroyed.
  if (auto* plane = GetComponent<AirPlaneController>()) plane->StopAttack();
  if (auto* anim = GetComponent<bv::Animator>()) anim->SetEnabled(false);
  bv::Destroy(gameObject());
}
