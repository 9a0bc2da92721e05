/*
 * Breaks a block in one of two ways: damage wears down hp until KillBlock pays score and money, or
 * a fast collision shatters it unpaid. Both set isKill before anything else, so whichever comes
 * first shuts out the other.
 */
#include "combat/HpBlockController.h"

#include "combat/DestructionKits.h"
#include "combat/Tags.h"
#include "core/EarnedMoneyController.h"
#include "levels/ScoreController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collision2D.h"

BV_COMPONENT(HpBlockController);

void HpBlockController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("objectMaterial", objectMaterial);
  v("hp", hp);
  v("ScoreForDestroy", ScoreForDestroy);
  v("EarnedMoneyForDestroy", EarnedMoneyForDestroy);
}

// The material decides the hit points and replaces an hp value read from the scene. Cement starts
// at 200, so three hits of 70 bring it to -10 and destroy it.
void HpBlockController::Start() {
  switch (objectMaterial) {
    case material::wood:
      hp = 20;
      break;
    case material::iron:
      hp = 20000;
      break;
    case material::cement:
      hp = 200;
      break;
  }
}

void HpBlockController::Damage(float damage) {
  if (isKill) return;
  hp -= damage;
  if (hp <= 0) KillBlock();
}

void HpBlockController::KillBlock() {
  if (isKill) return;
  isKill = true;
  if (ScoreController::Instance) ScoreController::Instance->AddScore(ScoreForDestroy);
  if (EarnedMoneyController::Instance)
    EarnedMoneyController::Instance->AddEarnedMoney(EarnedMoneyForDestroy);
  DestructionKits::Explode(gameObject(), 2, 5);
  gameObject()->tag = Tags::Sliced;
}

void HpBlockController::OnCollisionEnter2D(const bv::Collision2D& collision) {
  if (isKill) return;
  // The limits are squared speeds, which saves a square root: wood breaks above about 14.1, cement
  // above 20 and iron above about 24.5. A knock at exactly the limit does nothing.
  const float q = collision.relativeVelocity.sqrMagnitude();
  const bool shatters = (objectMaterial == material::wood && q > 200) ||
                        (objectMaterial == material::cement && q > 400) ||
                        (objectMaterial == material::iron && q > 600);
  if (!shatters) return;
  // A knock pays nothing: the block just breaks and stops being a block.
  isKill = true;
  gameObject()->tag = Tags::Sliced;
  DestructionKits::Explode(gameObject(), 2, 2);
  // Removes this component and leaves the object in place as debris.
  bv::Destroy(this);
}
