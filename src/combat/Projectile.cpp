/*
 * Supplies what shells share: turning along the flight path, impact effects, and ready reactions
 * to debris, obstacles and scenery. It decides nothing about contacts here; the caller picks the
 * reaction that fits. HitDebris, HitObstacle and HitScenery all place their effects from the
 * shell's own transform and finish with Consume, so one call is a complete impact.
 */
#include "combat/Projectile.h"

#include <cmath>

#include "combat/CountedEnemies.h"
#include "combat/DestructionKits.h"
#include "combat/GameLayers.h"
#include "combat/LetController.h"
#include "combat/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/TankAiming.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kBlastSeconds = 0.05f;
constexpr float kSinkSeconds = 0.05f;
constexpr float kHoleAngle = 90;
constexpr float kHoleHardness = 10;
}  // namespace

void Projectile::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("isFollowTrajectory", isFollowTrajectory);
  v("bulletBody", bulletBody);
  v("shellParent", shellParent);
  v("explosionEffects", explosionEffects);
}

void Projectile::Awake() {
  GameLayers::Apply();
  if (!bulletBody) bulletBody = GetComponent<bv::Rigidbody2D>();
}

void Projectile::FixedUpdate() {
  if (!isFollowTrajectory || !bulletBody) return;
  const bv::Vector2 v = bulletBody->velocity();
  // Without a direction the shell keeps its last heading instead of snapping to 0 degrees.
  if (v == bv::Vector2()) return;
  bulletBody->MoveRotation(std::atan2(v.y, v.x) * kRadToDeg);
}

void Projectile::SpawnImpactEffect(bv::Vector3 at, float rotation) const {
  // Only the first entry is used; an empty list or an empty first slot means no effect.
  if (explosionEffects.empty() || !explosionEffects[0]) return;
  bv::Instantiate(explosionEffects[0], at, rotation);
}

void Projectile::SpawnImpactHere() const {
  SpawnImpactEffect(transform()->position(), transform()->rotation());
}

// The copy lives for 0.05 seconds, so whatever the blast is to touch must be reached in that time.
void Projectile::SpawnBlast(const bv::Prefab& blast) const {
  if (!blast) return;
  if (bv::GameObject* copy =
          bv::Instantiate(blast, transform()->position(), transform()->rotation()))
    bv::Destroy(copy, kBlastSeconds);
}

void Projectile::SpawnSmallBurst(const bv::Prefab& burst, const bv::GameObject* other) const {
  if (!burst) return;
  // Uses the position of the object hit, shifted half a unit left and set to depth zero, and not
  // the shell's position.
  const bv::Vector3 at = other->transform()->position();
  if (bv::GameObject* copy = bv::Instantiate(burst, bv::Vector3(at.x - 0.5f, at.y, 0), 0))
    bv::Destroy(copy, kBlastSeconds);
}

void Projectile::StampHole(bv::Vector2 size, const std::string& shape) const {
  DestructionKits::StampAll(bv::Vector2(transform()->position()), size, kHoleAngle, shape,
                            kHoleHardness, bv::Physics2D::AllLayers);
}

void Projectile::BlowApartScenery(bv::GameObject* other) const {
  // The order of the tests matters: level colliders are left alone, track pieces are removed
  // whole, and only then is the rest considered for slicing. The player's tank and destructible
  // ground are spared by the last test.
  if (GameLayers::IsLevelHelper(other)) return;
  if (other->layer == GameLayers::Track) {
    if (TankAiming::Instance) TankAiming::Instance->AddMassWhell();
    bv::Destroy(other);
  } else if (!other->CompareTag(Tags::Player) && !GameLayers::IsDestructibleGround(other)) {
    CountedEnemies::KillBeforeRemoval(other);
    // Replaces the old tag before slicing, so checks for tags such as Mine or BarrelsGas no longer
    // match the object.
    other->tag = Tags::Sliced;
    DestructionKits::Explode(other, 4, 20);
  }
}

// Debris is removed whole and not sliced a second time.
void Projectile::HitDebris(bv::GameObject* debris, const bv::Prefab& blast) {
  SpawnImpactHere();
  SpawnBlast(blast);
  CountedEnemies::KillBeforeRemoval(debris);
  bv::Destroy(debris);
  Consume();
}

void Projectile::HitObstacle(bv::GameObject* part, const bv::Prefab& blast,
                             const std::vector<std::string>& shapes, int damage) {
  SpawnImpactHere();
  SpawnBlast(blast);
  StampHole(bv::Vector2(5, 5), PickShape(shapes));
  // Looks on the parent of the part that was hit. A part with no obstacle above it still takes the
  // hole and the blast, but no hit points are lost.
  if (LetController* let = ObstacleOf(part)) let->HitLet(damage);
  Consume();
}

void Projectile::HitScenery(bv::GameObject* other, const bv::Prefab& blast,
                            const std::vector<std::string>& shapes) {
  SpawnImpactHere();
  // A level collider gets the impact effect alone. Destructible ground passes this test and takes
  // the hole and the blast, then is spared the slicing in BlowApartScenery.
  if (!GameLayers::IsLevelHelper(other)) {
    StampHole(bv::Vector2(5, 5), PickShape(shapes));
    SpawnBlast(blast);
    BlowApartScenery(other);
  }
  Consume();
}

LetController* Projectile::ObstacleOf(const bv::GameObject* part) {
  bv::Transform* parent = part->transform()->parent();
  return parent ? parent->gameObject()->GetComponent<LetController>() : nullptr;
}

void Projectile::Sink() {
  // With the trigger switched off the shell's collider is solid, so it can rest against what it
  // met for 0.05 seconds before it is removed.
  if (auto* own = GetComponent<bv::Collider2D>()) own->SetIsTrigger(false);
  bv::Destroy(gameObject(), kSinkSeconds);
}

void Projectile::Consume() { bv::Destroy(gameObject()); }

std::string Projectile::PickShape(const std::vector<std::string>& shapes) {
  // An empty list has no index to pick, so it is answered before the draw. Three shapes give an
  // index of 0, 1 or 2.
  if (shapes.empty()) return std::string();
  return shapes[static_cast<size_t>(bv::Random::Range(0, static_cast<int>(shapes.size())))];
}
