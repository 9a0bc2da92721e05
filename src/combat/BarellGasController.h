#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"

// A gas barrel. Enough damage blows it up with a blast of random size that may set off its
// neighbours; blowing it up pays score and battle money.
class BarellGasController : public bv::Behaviour {
 public:
  int hp = 0;
  std::vector<bv::Prefab> particleExplsoion;
  std::vector<std::string> soundExplosionBarrel;
  bv::Prefab explsoionWave;
  int ScoreForDestroy = 0;
  int EarnedMoneyForDestroy = 0;

  // Blown up already: its removal waits for the frame's end, and nothing may pay twice.
  bool isKill = false;

  void HitBarrels(int damage);

  void Fields(bv::FieldVisitor& v) override;

 private:
  void KillBarrels();
};
