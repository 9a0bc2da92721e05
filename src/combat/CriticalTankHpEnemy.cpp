/*
 * Deals the damage of tank and howitzer shells, times multiplyDamage, to an enemy tank through
 * hp_controll. Other projectile types are not looked up and do nothing in this zone, and the shell
 * itself is left in place.
 */
#include "combat/CriticalTankHpEnemy.h"

#include "combat/Hp_Controller_Enemy.h"
#include "combat/ShellController.h"
#include "combat/ShellControllerHowitzer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"

BV_COMPONENT(CriticalTankHpEnemy);

void CriticalTankHpEnemy::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("hp_controll", hp_controll);
  v("multiplyDamage", multiplyDamage);
}

void CriticalTankHpEnemy::OnTriggerEnter2D(bv::Collider2D* other) {
  if (!hp_controll) return;
  const float m = multiplyDamage;
  if (auto* shell = other->GetComponent<ShellController>())
    hp_controll->Hp_Damage(m * shell->damage);
  if (auto* shell = other->GetComponent<ShellControllerHowitzer>())
    hp_controll->Hp_Damage(m * shell->damage);
}
