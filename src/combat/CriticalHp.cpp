#include "combat/CriticalHp.h"

#include "combat/ExplosionController.h"
#include "combat/MiniGunShellController.h"
#include "combat/ShellController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

// The soldier's hit points come with the infantry; until then the zone does nothing.
#if __has_include("enemies/HpControllerDogface.h")
#include "enemies/HpControllerDogface.h"
#define BV_HAS_DOGFACE_HP 1
#endif

BV_COMPONENT(CriticalHp);

void CriticalHp::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("hp", hp);
#ifdef BV_HAS_DOGFACE_HP
  v("HpController", HpController);
#endif
}

void CriticalHp::OnTriggerEnter2D([[maybe_unused]] bv::Collider2D* other) {
#ifdef BV_HAS_DOGFACE_HP
  if (!HpController) return;
  bv::GameObject* go = other->gameObject();
  if (go->GetComponent<ShellController>() || go->GetComponent<ExplosionController>()) {
    bv::Destroy(go);
    HpController->HittingEnemy(hp * 10, true);
  }
  MiniGunShellController* bullet = go->GetComponent<MiniGunShellController>();
  if (!bullet)
    bullet = go->transform()->root()->gameObject()->GetComponent<MiniGunShellController>();
  if (bullet) {
    const float damage = static_cast<float>(bullet->damage);
    bv::Destroy(go);
    HpController->HittingEnemy(damage, false);
  }
#endif
}

void CriticalHp::OnCollisionEnter2D([[maybe_unused]] const bv::Collision2D& collision) {
#ifdef BV_HAS_DOGFACE_HP
  if (HpController && collision.relativeVelocity.sqrMagnitude() > 10)
    HpController->HittingEnemy(hp * 2, false);
#endif
}
