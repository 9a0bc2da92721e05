#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"

// A land mine. Fire sets it off for score; anything solid that lands on it or drives into it
// sets it off too, and the player's own tank gets no score for that.
class MineController : public bv::Behaviour {
 public:
  int hp = 0;
  int score = 0;
  std::vector<bv::Prefab> particleExplsoion;
  bv::Prefab explsoionWave;

  // Gone off already: its removal waits for the frame's end, and nothing may pay twice.
  bool isKill = false;

  void HitMine(int damage);
  void KillMine(bool isAddScore);

  void Fields(bv::FieldVisitor& v) override;
  void OnCollisionEnter2D(const bv::Collision2D& collision) override;
};
