/*
 * Turns the shell along its path, then sorts each trigger contact through one if-chain. Health
 * components are tested first, then tags, and whatever is left counts as scenery. The two health
 * branches and the level-helper case fall through to the shared flash and Consume at the end; the
 * other branches do their own effects and return early, so a new branch must choose between the
 * two. Soldiers, guns and water are the cases that do not call Consume. The damage used in these
 * branches is the field value plus the bonus added in Start, so Start has to run before the first
 * contact.
 */
#include "combat/ShellController.h"

#include <cmath>

#include "catalogue/TanksManagers.h"
#include "combat/BarellGasController.h"
#include "combat/CountedEnemies.h"
#include "combat/DestructionKits.h"
#include "combat/ExplosionController.h"
#include "combat/GameLayers.h"
#include "combat/HpBlockController.h"
#include "combat/Hp_Controller.h"
#include "combat/Hp_Controller_Enemy.h"
#include "combat/LetController.h"
#include "combat/MineController.h"
#include "combat/Tags.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/ClipNames.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/TankAiming.h"
#include "settings/SoundControllers.h"

BV_COMPONENT(ShellController);

namespace {
// This is 180 / pi: atan2 returns radians and MoveRotation is fed degrees.
constexpr float kRadToDeg = 57.29578f;
constexpr float kHazardBlastLife = 0.05f;
constexpr float kHoleAngle = 90;
constexpr float kHoleHardness = 10;
}  // namespace

void ShellController::Fields(bv::FieldVisitor& v) {
  // The class derives from Behaviour and not from Projectile, so the flight and effect fields the
  // two have in common are listed again here.
  Behaviour::Fields(v);
  v("isFollowTrajectory", isFollowTrajectory);
  v("bulletBody", bulletBody);
  v("shellParent", shellParent);
  v("explosionEffects", explosionEffects);
  v("StampTex", StampTex);
  v("Explosion", Explosion);
  v("Explosion1", Explosion1);
  v("damage", damage);
  v("explosionRadius", explosionRadius);
  v("timeExplosion", timeExplosion);
}

void ShellController::Awake() {
  GameLayers::Apply();
  // A body that is already set is kept. If none is found either, FixedUpdate returns early and the
  // shell is not turned.
  if (!bulletBody) bulletBody = GetComponent<bv::Rigidbody2D>();
}

// The bonus is added to the damage field itself, so it counts once per shell: damage 1 with attack
// 150 becomes 1.5.
void ShellController::Start() {
  bv::AudioKit::Instance().PlayClip(bv::ClipNames::TankShot);
  if (Explosion1) bv::Instantiate(Explosion1, transform()->position(), transform()->rotation());
  // Every tank shell, whoever fired it, gets the equipped tank's attack bonus.
  if (TanksManagers::Instance)
    damage += static_cast<float>(TanksManagers::Instance->GetTankCharacteristics.attack) / 300.0f;
}

void ShellController::FixedUpdate() {
  if (!isFollowTrajectory || !bulletBody) return;
  const bv::Vector2 v = bulletBody->velocity();
  // A resting body has no direction. atan2(0, 0) gives 0, which would snap the nose to angle 0;
  // returning keeps the last angle. A velocity of (1, 1) turns it to 45 degrees.
  if (v == bv::Vector2()) return;
  bulletBody->MoveRotation(std::atan2(v.y, v.x) * kRadToDeg);
}

void ShellController::OnTriggerEnter2D(bv::Collider2D* other) {
  if (SoundControllers::Instance) SoundControllers::Instance->ExplodeShellTank();
  bv::GameObject* go = other->gameObject();
  if (go == shellParent.Get()) return;

  // Components come before tags, so an object with a health controller is damaged whatever its tag
  // says. Both controllers get the damage with its fraction.
  if (auto* hp = go->GetComponent<Hp_Controller>()) {
    hp->Hp_Damage(damage);
  } else if (auto* enemy = go->GetComponent<Hp_Controller_Enemy>()) {
    enemy->Hp_Damage(damage);
  } else if (go->CompareTag(Tags::EnemyDogface) || go->CompareTag(Tags::Howitzer)) {
    // Soldiers and guns are hurt through their weak spots; the shell flies on.
    SpawnImpactEffect(transform()->position(), transform()->rotation());
    SpawnSizedExplosion();
    // No Consume here, so the same shell can touch further objects and run this chain again for
    // each.
    return;
  } else if (go->CompareTag(Tags::Sliced)) {
    SpawnImpactEffect(transform()->position(), transform()->rotation());
    SpawnSizedExplosion();
    // This has to come before Destroy, while the object is still there; HitScenery keeps the same
    // order before Explode.
    CountedEnemies::KillBeforeRemoval(go);
    bv::Destroy(go);
    Consume();
    return;
  } else if (go->CompareTag(Tags::BarrelsGas)) {
    SpawnHazardBlast(go);
    // The cast cuts off the fraction, here and for mines and obstacles: 1.5 arrives as 1, and
    // anything below 1 as 0.
    if (auto* barrel = go->GetComponent<BarellGasController>())
      barrel->HitBarrels(static_cast<int>(damage));
    Consume();
    return;
  } else if (go->CompareTag(Tags::Mine)) {
    SpawnHazardBlast(go);
    if (auto* mine = go->GetComponent<MineController>()) mine->HitMine(static_cast<int>(damage));
    Consume();
    return;
  } else if (go->CompareTag(Tags::Let)) {
    SpawnHazardBlast(go);
    // The obstacle's controller sits on the parent of the touched part. Without a parent or a
    // controller no damage is dealt, but the hole is still stamped and the shell spent.
    if (bv::Transform* parent = go->transform()->parent()) {
      if (auto* let = parent->gameObject()->GetComponent<LetController>())
        let->HitLet(static_cast<int>(damage));
    }
    // Width first: a seeded battle draws them in this order.
    const int w = bv::Random::Range(2, 6);
    // Two statements, because C++ leaves the evaluation order of two call arguments open.
    // StampHole may then draw a third number for the shape.
    const int h = bv::Random::Range(2, 6);
    StampHole(bv::Vector2(static_cast<float>(w), static_cast<float>(h)));
    Consume();
    return;
  } else if (go->CompareTag(Tags::Water)) {
    // It sinks: solid from now on, gone a moment later, and nothing goes off.
    if (auto* own = GetComponent<bv::Collider2D>()) own->SetIsTrigger(false);
    bv::Destroy(gameObject(), 0.05f);
    // Returning skips the Consume at the end, which would remove the shell without the delay.
    return;
  } else if (GameLayers::IsLevelHelper(go)) {
    // Walls and kill zones hold the level together: the shell just bursts on them.
  } else {
    HitScenery(go);
    return;
  }
  // A direct tank hit: a flash, no blast, no hole.
  SpawnImpactEffect(transform()->position(), transform()->rotation());
  Consume();
}

void ShellController::HitScenery(bv::GameObject* other) {
  // Flash, hole and blast happen for whatever arrives here; the checks below decide only what
  // becomes of the object itself.
  SpawnImpactEffect(transform()->position(), transform()->rotation());
  StampHole(bv::Vector2(5, 5));
  SpawnSizedExplosion();
  // A track link is known by its layer, not its tag, and is removed whole instead of being cut up.
  if (other->layer == GameLayers::Track) {
    if (TankAiming::Instance) TankAiming::Instance->AddMassWhell();
    bv::Destroy(other);
  } else if (!other->CompareTag(Tags::Player) && !other->CompareTag(Tags::TankEnemy) &&
             !GameLayers::IsDestructibleGround(other)) {
    CountedEnemies::KillBeforeRemoval(other);
    // An object with this tag takes the Sliced branch on a later touch: it is destroyed outright
    // instead of being cut again.
    other->tag = Tags::Sliced;
    if (auto* block = other->GetComponent<HpBlockController>()) block->KillBlock();
    DestructionKits::Explode(other, 4, 20);
  }
  Consume();
}

void ShellController::SpawnImpactEffect(bv::Vector3 at, float rotation) const {
  if (explosionEffects.empty() || !explosionEffects[0]) return;
  bv::Instantiate(explosionEffects[0], at, rotation);
}

void ShellController::SpawnSizedExplosion() const {
  if (!Explosion) return;
  bv::GameObject* blast =
      bv::Instantiate(Explosion, transform()->position(), transform()->rotation());
  if (!blast) return;
  // The copy takes over this shell's radius, unlike the copies made by SpawnHazardBlast.
  if (auto* ec = blast->GetComponent<ExplosionController>()) ec->explosionRadius = explosionRadius;
  bv::Destroy(blast, timeExplosion);
}

void ShellController::SpawnHazardBlast(bv::GameObject* hazard) const {
  const bv::Vector3 at = hazard->transform()->position();
  // The blast is placed from the hazard, the impact effect from the shell: a hazard at x 3 gets
  // its blast at 2.5. Without an Explosion template the impact effect still appears.
  bv::GameObject* blast =
      Explosion ? bv::Instantiate(Explosion, bv::Vector3(at.x - 0.5f, at.y, 0), 0) : nullptr;
  const bv::Vector3 here = transform()->position();
  SpawnImpactEffect(bv::Vector3(here.x, here.y, 0), 0);
  if (blast) bv::Destroy(blast, kHazardBlastLife);
}

void ShellController::StampHole(bv::Vector2 size) const {
  // An empty list draws no random number, so filling or emptying StampTex shifts the later draws
  // of a seeded battle.
  const std::string shape =
      StampTex.empty()
          ? std::string()
          : StampTex[static_cast<size_t>(bv::Random::Range(0, static_cast<int>(StampTex.size())))];
  DestructionKits::StampAll(bv::Vector2(transform()->position()), size, kHoleAngle, shape,
                            kHoleHardness, bv::Physics2D::AllLayers);
}

void ShellController::Consume() { bv::Destroy(gameObject()); }
