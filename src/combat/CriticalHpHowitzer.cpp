/*
 * Feeds hits on a weak spot to hpController and breaks the piece apart on a hard collision. A
 * trigger contact only passes on a shell's damage. A hard collision does that too, then frees the
 * drawn parts, deals a further 100, marks a projectile as spent, sets off the explosion and ends
 * this component.
 */
#include "combat/CriticalHpHowitzer.h"

#include "combat/DestructionKits.h"
#include "combat/MiniGunShellController.h"
#include "combat/Projectile.h"
#include "combat/ShellController.h"
#include "combat/Tags.h"
#include "enemies/HpControllerHowitzer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

BV_COMPONENT(CriticalHpHowitzer);

namespace {
bool IsProjectile(const bv::GameObject* go) {
  return go && (go->GetComponent<ShellController>() || go->GetComponent<Projectile>() ||
                go->GetComponent<MiniGunShellController>());
}
}  // namespace

void CriticalHpHowitzer::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("hpController", hpController);
}

void CriticalHpHowitzer::OnTriggerEnter2D(bv::Collider2D* other) {
  if (!hpController) return;
  if (auto* shell = other->GetComponent<ShellController>()) hpController->Damage(shell->damage);
}

void CriticalHpHowitzer::OnCollisionEnter2D(const bv::Collision2D& collision) {
  // The speed is squared, so the limit is 10, and a knock at exactly 10 does nothing.
  if (collision.relativeVelocity.sqrMagnitude() <= 100) return;
  if (hpController && collision.gameObject) {
    if (auto* shell = collision.gameObject->GetComponent<ShellController>())
      hpController->Damage(shell->damage);
  }
  // The piece falls apart: every drawn part becomes loose.
  for (bv::SpriteRenderer* sprite :
       gameObject()->GetComponentsInChildren<bv::SpriteRenderer>(true)) {
    // The list was gathered before the loop, so detaching parts does not disturb the walk.
    bv::GameObject* part = sprite->gameObject();
    if (auto* body = part->GetComponent<bv::Rigidbody2D>()) body->SetIsKinematic(false);
    part->transform()->SetParent(nullptr);
  }
  // Dealt for any hard knock, even against the ground, and on top of the shell's own damage.
  if (hpController) hpController->Damage(100);
  // Only a projectile is marked spent this way; the ground or the player's tank retagged
  // would be deleted or sliced by the next shell.
  if (IsProjectile(collision.gameObject)) collision.gameObject->tag = Tags::Sliced;
  DestructionKits::Explode(gameObject(), 2, 2);
  // Removes this component alone, not the game object, so the piece is not torn apart again.
  bv::Destroy(this);
}
