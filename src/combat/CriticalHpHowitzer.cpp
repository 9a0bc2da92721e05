#include "combat/CriticalHpHowitzer.h"

#include "combat/DestructionKits.h"
#include "combat/ShellController.h"
#include "combat/Tags.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

// The howitzer's hit points come with the howitzer; until then the zone takes no damage.
#if __has_include("enemies/HpControllerHowitzer.h")
#include "enemies/HpControllerHowitzer.h"
#define BV_HAS_HOWITZER_HP 1
#endif

BV_COMPONENT(CriticalHpHowitzer);

void CriticalHpHowitzer::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
#ifdef BV_HAS_HOWITZER_HP
  v("hpController", hpController);
#endif
}

void CriticalHpHowitzer::OnTriggerEnter2D([[maybe_unused]] bv::Collider2D* other) {
#ifdef BV_HAS_HOWITZER_HP
  if (!hpController) return;
  if (auto* shell = other->GetComponent<ShellController>()) hpController->Damage(shell->damage);
#endif
}

void CriticalHpHowitzer::OnCollisionEnter2D(const bv::Collision2D& collision) {
  if (collision.relativeVelocity.sqrMagnitude() <= 100) return;
#ifdef BV_HAS_HOWITZER_HP
  if (hpController && collision.gameObject) {
    if (auto* shell = collision.gameObject->GetComponent<ShellController>())
      hpController->Damage(shell->damage);
  }
#endif
  // The piece falls apart: every drawn part becomes loose.
  for (bv::SpriteRenderer* sprite :
       gameObject()->GetComponentsInChildren<bv::SpriteRenderer>(true)) {
    bv::GameObject* part = sprite->gameObject();
    if (auto* body = part->GetComponent<bv::Rigidbody2D>()) body->SetIsKinematic(false);
    part->transform()->SetParent(nullptr);
  }
#ifdef BV_HAS_HOWITZER_HP
  if (hpController) hpController->Damage(100);
#endif
  if (collision.gameObject) collision.gameObject->tag = Tags::Sliced;
  DestructionKits::Explode(gameObject(), 2, 2);
  bv::Destroy(this);
}
