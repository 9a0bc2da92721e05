/*
 * Deals a projectile's damage times multiplyDamage to the player's tank through hp_controll when
 * it enters this zone. Each projectile type is looked up separately on the entering collider, and
 * the projectile is neither removed nor marked here, which leaves it to the direct hit.
 */
#include "combat/CriticalTankHp.h"

#include "combat/Hp_Controller.h"
#include "combat/ShellController.h"
#include "combat/ShellControllerEnemy.h"
#include "combat/ShellControllerHowitzer.h"
#include "combat/ShellControllerRPG.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"

BV_COMPONENT(CriticalTankHp);

void CriticalTankHp::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("hp_controll", hp_controll);
  v("multiplyDamage", multiplyDamage);
}

void CriticalTankHp::OnTriggerEnter2D(bv::Collider2D* other) {
  if (!hp_controll) return;
  const float m = multiplyDamage;
  if (auto* shell = other->GetComponent<ShellController>())
    hp_controll->Hp_Damage(m * shell->damage);
  if (auto* shell = other->GetComponent<ShellControllerHowitzer>())
    hp_controll->Hp_Damage(m * shell->damage);
  // Rifle bullets carry whole numbers meant for soldiers; a tank takes a fifth.
  if (auto* bullet = other->GetComponent<ShellControllerEnemy>())
    hp_controll->Hp_Damage(m * static_cast<float>(bullet->damage) / 5);
  // Unlike a rifle bullet, a rocket counts in full: damage 40 at factor 1.5 takes 60.
  if (auto* rocket = other->GetComponent<ShellControllerRPG>())
    hp_controll->Hp_Damage(m * rocket->damage);
}
