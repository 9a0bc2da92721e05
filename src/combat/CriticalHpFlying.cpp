/*
 * Passes the damage of a projectile entering the zone to the aircraft's hpControllers, scaled by
 * multiplyDamage. Each projectile type is looked up on its own, and the projectile is neither
 * removed nor marked here.
 */
#include "combat/CriticalHpFlying.h"

#include "combat/MiniGunShellController.h"
#include "combat/ShellController.h"
#include "combat/ShellControllerEnemy.h"
#include "combat/ShellControllerHowitzer.h"
#include "enemies/HpControllersFlyMustang.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"

BV_COMPONENT(CriticalHpFlying);

void CriticalHpFlying::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("hpControllers", hpControllers);
  v("multiplyDamage", multiplyDamage);
}

void CriticalHpFlying::OnTriggerEnter2D(bv::Collider2D* other) {
  if (!hpControllers) return;
  const float m = multiplyDamage;
  if (auto* shell = other->GetComponent<ShellController>())
    hpControllers->Damage(m * shell->damage);
  if (auto* shell = other->GetComponent<ShellControllerHowitzer>())
    hpControllers->Damage(m * shell->damage);
  if (auto* bullet = other->GetComponent<MiniGunShellController>())
    hpControllers->Damage(m * static_cast<float>(bullet->damage));
  // An enemy bullet counts for a fifth, and fractions survive: damage 7 at factor 1 deals 1.4.
  if (auto* bullet = other->GetComponent<ShellControllerEnemy>())
    hpControllers->Damage(m * static_cast<float>(bullet->damage) / 5);
}
