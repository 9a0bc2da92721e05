/*
 * Counts down a barrel's hit points and, once they run out, runs the explosion: blast wave, sound,
 * particles, score and battle money, then removal. HitBarrels is the way in, and isKill makes it
 * ignore hits that arrive afterwards.
 */
#include "combat/BarellGasController.h"

#include "combat/HazardBlast.h"
#include "core/EarnedMoneyController.h"
#include "levels/ScoreController.h"
#include "platform/audio/AudioKit.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

BV_COMPONENT(BarellGasController);

void BarellGasController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("hp", hp);
  v("particleExplsoion", particleExplsoion);
  v("soundExplosionBarrel", soundExplosionBarrel);
  v("explsoionWave", explsoionWave);
  v("ScoreForDestroy", ScoreForDestroy);
  v("EarnedMoneyForDestroy", EarnedMoneyForDestroy);
}

void BarellGasController::HitBarrels(int damage) {
  if (isKill) return;
  hp -= damage;
  // Exactly zero is enough: 30 hit points survive a hit of 20 and blow up on the next 10.
  if (hp <= 0) KillBarrels();
}

void BarellGasController::KillBarrels() {
  // Set before the wave goes out, so a blast returned by a neighbour finds this barrel already
  // dead.
  isKill = true;
  HazardBlast::Wave(explsoionWave, gameObject(), bv::Random::Range(2, 6));
  if (!soundExplosionBarrel.empty()) {
    const auto pick =
        static_cast<size_t>(bv::Random::Range(0, static_cast<int>(soundExplosionBarrel.size())));
    bv::AudioKit::Instance().PlayClip(soundExplosionBarrel[pick]);
  }
  HazardBlast::Particles(particleExplsoion, gameObject());
  if (ScoreController::Instance) ScoreController::Instance->AddScore(ScoreForDestroy);
  if (EarnedMoneyController::Instance)
    EarnedMoneyController::Instance->AddEarnedMoney(EarnedMoneyForDestroy);
  bv::Destroy(gameObject());
}
