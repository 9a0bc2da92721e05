#include "combat/CriticalHpFlying.h"

#include "combat/MiniGunShellController.h"
#include "combat/ShellController.h"
#include "combat/ShellControllerEnemy.h"
#include "combat/ShellControllerHowitzer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"

// The aircraft's hit points come with the aircraft; until then the zone only keeps its factor.
#if __has_include("enemies/HpControllersFlyMustang.h")
#include "enemies/HpControllersFlyMustang.h"
#define BV_HAS_FLY_MUSTANG 1
#endif

BV_COMPONENT(CriticalHpFlying);

void CriticalHpFlying::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
#ifdef BV_HAS_FLY_MUSTANG
  v("hpControllers", hpControllers);
#endif
  v("multiplyDamage", multiplyDamage);
}

void CriticalHpFlying::OnTriggerEnter2D([[maybe_unused]] bv::Collider2D* other) {
#ifdef BV_HAS_FLY_MUSTANG
  if (!hpControllers) return;
  const float m = multiplyDamage;
  if (auto* shell = other->GetComponent<ShellController>())
    hpControllers->Damage(m * shell->damage);
  if (auto* shell = other->GetComponent<ShellControllerHowitzer>())
    hpControllers->Damage(m * shell->damage);
  if (auto* bullet = other->GetComponent<MiniGunShellController>())
    hpControllers->Damage(m * static_cast<float>(bullet->damage));
  if (auto* bullet = other->GetComponent<ShellControllerEnemy>())
    hpControllers->Damage(m * static_cast<float>(bullet->damage) / 5);
#endif
}
