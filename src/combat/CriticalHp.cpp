/*
 * Turns contacts with one body part into damage on the soldier's HpController. Trigger contacts
 * handle shells, blasts and bullets, which are destroyed by the hit; physical collisions handle
 * knocks. Without a controller, nothing is dealt or destroyed.
 */
#include "combat/CriticalHp.h"

#include "combat/ExplosionController.h"
#include "combat/MiniGunShellController.h"
#include "combat/ShellController.h"
#include "enemies/HpControllerDogface.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

BV_COMPONENT(CriticalHp);

void CriticalHp::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("hp", hp);
  v("HpController", HpController);
}

void CriticalHp::OnTriggerEnter2D(bv::Collider2D* other) {
  if (!HpController) return;
  bv::GameObject* go = other->gameObject();
  if (go->GetComponent<ShellController>() || go->GetComponent<ExplosionController>()) {
    bv::Destroy(go);
    // The default hp of 10 makes this 100 damage.
    HpController->HittingEnemy(hp * 10, true);
  }
  MiniGunShellController* bullet = go->GetComponent<MiniGunShellController>();
  // The collider may be a child of the bullet, so the root is asked too.
  if (!bullet)
    bullet = go->transform()->root()->gameObject()->GetComponent<MiniGunShellController>();
  if (bullet) {
    const float damage = static_cast<float>(bullet->damage);
    bv::Destroy(go);
    HpController->HittingEnemy(damage, false);
  }
}

void CriticalHp::OnCollisionEnter2D(const bv::Collision2D& collision) {
  // The speed is squared: anything above about 3.16 hurts, for 20 damage at the default hp.
  if (HpController && collision.relativeVelocity.sqrMagnitude() > 10)
    HpController->HittingEnemy(hp * 2, false);
}
