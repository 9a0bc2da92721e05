#pragma once
#include "core/EventManager.h"
#include "platform/engine/Behaviour.h"

namespace bv {
class Animator;
}

// Hit points of a tank that is not an enemy-tank target: the player's own (on the "Player"
// layer, drawing the battle screen's bar) and the respawning tanks of enemy gunners.
class Hp_Controller : public bv::Behaviour {
 public:
  using ClickAction = EventManager::Handler<>;

  static inline bv::Ref<Hp_Controller> Instance;
  // A tank with an enemy gunner died here: its spawner sends another.
  static inline EventManager::Event<> Spawn;

  bv::Ref<bv::Animator> anim;
  float hp = 0;
  float allDamage = 0;
  bv::Ref<bv::GameObject> Towers;
  bv::Ref<bv::GameObject> Explosion;
  bv::Ref<bv::GameObject> Smoke;
  bool isKill = false;
  int scoreForDeath = 0;

  // Negative damage heals.
  void Hp_Damage(float damage);
  void Kill();

  // "137.7 / 150": what is left with one decimal, then the maximum as it is.
  static std::string HpText(float hp, float allDamage);

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
};
