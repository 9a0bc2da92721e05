#include "combat/DestroyObject.h"

#include "combat/CountedEnemies.h"
#include "combat/GameLayers.h"
#include "combat/Hp_Controller.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

BV_COMPONENT(DestroyObject);

namespace {
// The level itself is not a thing that falls in: a kill zone that reaches the ground or a
// wall leaves it standing.
bool IsLevel(const bv::GameObject* go) {
  return GameLayers::IsLevelHelper(go) || GameLayers::IsDestructibleGround(go);
}
}  // namespace

void DestroyObject::OnTriggerEnter2D(bv::Collider2D* other) {
  bv::GameObject* go = other->gameObject();
  if (IsLevel(go)) return;
  if (auto* hp = go->GetComponent<Hp_Controller>()) hp->Kill();
  CountedEnemies::KillBeforeRemoval(go);
  bv::Destroy(go);
}

void DestroyObject::OnCollisionEnter2D(const bv::Collision2D& collision) {
  bv::GameObject* go = collision.gameObject;
  if (!go || IsLevel(go)) return;
  if (auto* hp = go->GetComponent<Hp_Controller>()) {
    hp->Kill();
    if (collision.collider) {
      CountedEnemies::KillBeforeRemoval(collision.collider->gameObject());
      bv::Destroy(collision.collider->gameObject());
    }
  }
  CountedEnemies::KillBeforeRemoval(go);
  bv::Destroy(go);
}
