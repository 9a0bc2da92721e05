#include "combat/DestroyObject.h"

#include "combat/CountedEnemies.h"
#include "combat/Hp_Controller.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

BV_COMPONENT(DestroyObject);

void DestroyObject::OnTriggerEnter2D(bv::Collider2D* other) {
  bv::GameObject* go = other->gameObject();
  if (auto* hp = go->GetComponent<Hp_Controller>()) hp->Kill();
  CountedEnemies::KillBeforeRemoval(go);
  bv::Destroy(go);
}

void DestroyObject::OnCollisionEnter2D(const bv::Collision2D& collision) {
  bv::GameObject* go = collision.gameObject;
  if (!go) return;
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
