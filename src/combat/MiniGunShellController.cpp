/*
 * Flies a machine-gun bullet nose first along its velocity and resolves its first contact by the
 * tag of what it touched. Tagged targets get a burst, and depending on the kind also a flash,
 * damage or a small hole, after which the bullet is removed at once. Anything else only stops it,
 * with a slightly delayed removal. The spent flag keeps later contacts from counting while the
 * bullet waits to disappear.
 */
#include "combat/MiniGunShellController.h"

#include <cmath>

#include "combat/BarellGasController.h"
#include "combat/DestructionKits.h"
#include "combat/GameLayers.h"
#include "combat/LetController.h"
#include "combat/MineController.h"
#include "combat/Tags.h"
#include "enemies/HpControllersFlyMustang.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

BV_COMPONENT(MiniGunShellController);

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kHoleAngle = 90;
constexpr float kHoleHardness = 10;
}  // namespace

void MiniGunShellController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("isFollowTrajectory", isFollowTrajectory);
  v("bulletBody", bulletBody);
  v("shellParent", shellParent);
  v("explosionEffects", explosionEffects);
  v("miniExplosion", miniExplosion);
  v("StampTex", StampTex);
  v("blood", blood);
  v("damage", damage);
}

void MiniGunShellController::Awake() {
  GameLayers::Apply();
  // A body assigned in the template wins; otherwise the bullet's own is used. With neither,
  // FixedUpdate leaves the rotation alone.
  if (!bulletBody) bulletBody = GetComponent<bv::Rigidbody2D>();
}

// Puts a limit on bullets that never hit anything.
void MiniGunShellController::Start() { bv::Destroy(gameObject(), kLifetime); }

void MiniGunShellController::FixedUpdate() {
  if (!isFollowTrajectory || !bulletBody) return;
  const bv::Vector2 v = bulletBody->velocity();
  // A zero velocity has no direction and atan2 would give 0, so a resting bullet keeps its last
  // heading. A velocity of (3, 3) turns it to 45 degrees.
  if (v == bv::Vector2()) return;
  bulletBody->MoveRotation(std::atan2(v.y, v.x) * kRadToDeg);
}

void MiniGunShellController::OnTriggerEnter2D(bv::Collider2D* other) {
  // Only the first contact counts; a spent bullet lingers until its removal.
  if (spent) return;
  bv::GameObject* go = other->gameObject();
  // Comes before spent is set, so brushing the parent does not use up the bullet.
  if (go == shellParent.Get()) return;
  spent = true;
  bv::Transform* parent = go->transform()->parent();

  if (go->CompareTag(Tags::EnemyDogface)) {
    if (!blood.empty()) {
      const int pick = bv::Random::Range(0, static_cast<int>(blood.size()));
      bv::Instantiate(blood[static_cast<size_t>(pick)], go->transform()->position(), 0);
    }
    SmallBurst(go);
  } else if (go->CompareTag(Tags::Wood)) {
    SmallBurst(go);
    BulletFlash();
  } else if (go->CompareTag(Tags::BarrelsGas)) {
    SmallBurst(go);
    BulletFlash();
    if (auto* barrel = go->GetComponent<BarellGasController>()) barrel->HitBarrels(damage);
  } else if (go->CompareTag(Tags::Mine)) {
    SmallBurst(go);
    BulletFlash();
    if (auto* mine = go->GetComponent<MineController>()) {
      // Takes the hit points directly instead of through HitMine. KillMine checks isKill itself,
      // so a mine that has already gone off does not pay again. At damage 1, a mine with hp 3 goes
      // off on the third bullet.
      mine->hp -= damage;
      if (mine->hp <= 0) mine->KillMine(true);
    }
  } else if (go->CompareTag(Tags::Let)) {
    SmallBurst(go);
    BulletFlash();
    // The collider hit is a part of the obstacle, and the hit points sit on its parent. A part
    // without a parent still gets its hole.
    if (parent)
      if (auto* let = parent->gameObject()->GetComponent<LetController>()) let->HitLet(damage);
    SmallHole();
  } else if (go->CompareTag(Tags::AirPlane)) {
    SmallBurst(go);
    BulletFlash();
    // The plane's hit points sit on the collider's parent.
    if (parent)
      if (auto* plane = parent->gameObject()->GetComponent<HpControllersFlyMustang>())
        plane->Damage(static_cast<float>(damage));
    SmallHole();
  } else {
    // Ground, tanks, anything else: it stops there and is gone a moment later.
    bv::Destroy(gameObject(), kStopDelay);
    // Skips Consume, which would remove the bullet immediately and defeat the delay.
    return;
  }
  Consume();
}

void MiniGunShellController::SmallBurst(bv::GameObject* other) const {
  if (!miniExplosion) return;
  // Placed half a unit to the left of the target's own position, not where the bullet struck.
  const bv::Vector3 at = other->transform()->position();
  if (bv::GameObject* burst = bv::Instantiate(miniExplosion, bv::Vector3(at.x - 0.5f, at.y, 0), 0))
    bv::Destroy(burst, kBurstLife);
}

void MiniGunShellController::BulletFlash() const {
  if (explosionEffects.empty() || !explosionEffects[0]) return;
  // Unlike the burst, the flash appears at the bullet, moved to depth zero.
  const bv::Vector3 here = transform()->position();
  bv::Instantiate(explosionEffects[0], bv::Vector3(here.x, here.y, 0), 0);
}

void MiniGunShellController::SmallHole() const {
  // Covers all layers, so each destructible sprite under the 1 by 1 hole is punched and not just
  // the one touched.
  DestructionKits::StampAll(bv::Vector2(transform()->position()), bv::Vector2(1, 1), kHoleAngle,
                            StampTex, kHoleHardness, bv::Physics2D::AllLayers);
}

void MiniGunShellController::Consume() { bv::Destroy(gameObject()); }
