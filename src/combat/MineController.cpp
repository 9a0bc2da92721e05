/*
 * Sets a mine off from damage or from a collision, both ending in KillMine, which runs its effects
 * once. The wave it leaves can damage further mines through ExplosionController, so a cluster may
 * go off in a chain.
 */
#include "combat/MineController.h"

#include "combat/HazardBlast.h"
#include "combat/Tags.h"
#include "levels/ScoreController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collision2D.h"
#include "settings/SoundControllers.h"

BV_COMPONENT(MineController);

void MineController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("hp", hp);
  v("score", score);
  v("particleExplsoion", particleExplsoion);
  v("explsoionWave", explsoionWave);
}

void MineController::HitMine(int damage) {
  if (isKill) return;
  hp -= damage;
  if (hp <= 0) KillMine(true);
}

void MineController::OnCollisionEnter2D(const bv::Collision2D& collision) {
  const bv::GameObject* go = collision.gameObject;
  const bool driven = go && (go->CompareTag(Tags::Track) || go->CompareTag(Tags::Player));
  // Only the player's track or tank forfeits the score; a collision that names no object still
  // pays.
  KillMine(!driven);
}

void MineController::KillMine(bool isAddScore) {
  if (isKill) return;
  isKill = true;
  if (SoundControllers::Instance) SoundControllers::Instance->ExplodeMine();
  // The upper bound is left out, so the radius is 1 or 2.
  HazardBlast::Wave(explsoionWave, gameObject(), bv::Random::Range(1, 3));
  HazardBlast::Particles(particleExplsoion, gameObject());
  if (isAddScore && ScoreController::Instance) ScoreController::Instance->AddScore(score);
  bv::Destroy(gameObject());
}
