/*
 * Gives the bullet a fixed lifetime at the start and handles its first meaningful contact. Wood,
 * barrels, mines and obstacles get a small burst and a flash, the last three also take damage, and
 * the bullet is then consumed at the shared end of the chain. Whatever else it touches, except its
 * shooter, just schedules its removal.
 */
#include "combat/ShellControllerEnemy.h"

#include "combat/BarellGasController.h"
#include "combat/LetController.h"
#include "combat/MineController.h"
#include "combat/Tags.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"

BV_COMPONENT(ShellControllerEnemy);

namespace {
constexpr float kLifeSeconds = 2;
constexpr float kSpentSeconds = 0.03f;
}  // namespace

void ShellControllerEnemy::Fields(bv::FieldVisitor& v) {
  Projectile::Fields(v);
  v("damage", damage);
  v("miniExplosion", miniExplosion);
  v("StampTex", StampTex);
  v("blood", blood);
}

// The removal is scheduled up front, so a bullet that hits nothing still goes away; a hit simply
// removes it sooner.
void ShellControllerEnemy::Start() { bv::Destroy(gameObject(), kLifeSeconds); }

void ShellControllerEnemy::OnTriggerEnter2D(bv::Collider2D* other) {
  bv::GameObject* go = other->gameObject();
  if (go == shellParent.Get()) return;
  const bv::Vector3 here = transform()->position();
  const bv::Vector3 flashAt(here.x, here.y, 0);
  if (go->CompareTag(Tags::Wood)) {
    SpawnSmallBurst(miniExplosion, go);
    SpawnImpactEffect(flashAt, 0);
  } else if (go->CompareTag(Tags::BarrelsGas)) {
    SpawnSmallBurst(miniExplosion, go);
    SpawnImpactEffect(flashAt, 0);
    if (auto* barrel = go->GetComponent<BarellGasController>()) barrel->HitBarrels(damage);
  } else if (go->CompareTag(Tags::Mine)) {
    SpawnSmallBurst(miniExplosion, go);
    SpawnImpactEffect(flashAt, 0);
    if (auto* mine = go->GetComponent<MineController>()) mine->HitMine(damage);
  } else if (go->CompareTag(Tags::Let)) {
    SpawnSmallBurst(miniExplosion, go);
    SpawnImpactEffect(flashAt, 0);
    if (LetController* let = ObstacleOf(go)) let->HitLet(damage);
    // The hole is stamped even when no obstacle controller was found. StampTex is a single name
    // here, so no shape is drawn at random.
    StampHole(bv::Vector2(1, 1), StampTex);
  } else {
    // Tanks, soldiers and the ground: weak spots do the rest, and the bullet drops away.
    bv::Destroy(gameObject(), kSpentSeconds);
    // Falling through to Consume would drop the short delay.
    return;
  }
  Consume();
}
