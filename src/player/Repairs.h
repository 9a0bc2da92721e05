#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

// The repair button: after a countdown the player's tank is swapped for a fresh copy of the
// equipped tank, upright on the ground where the old one was, carrying the old one's damage.
// A missing track link makes the wait long; otherwise it is a one-second righting.
class Repairs : public bv::Behaviour {
 public:
  static inline bv::Ref<Repairs> instance;

  bv::Prefab TankPlayerTemplate;
  bv::Ref<bv::GameObject> TankDestroy;
  bv::Ref<bv::GameObject> RepairsTimeText;
  // Scene data: the button's symbol, hidden while the countdown shows its numbers.
  bv::Ref<bv::GameObject> RepairIcon;
  float TimeRepairs = 10;
  bool isRepairs = false;
  float alldamage = 0;
  bv::Vector2 posTank;

  static constexpr float kSpawnRadius = 7;

  // What the button (and the repair key) does.
  void ClickBtnRepair();
  void Repair();

  // The highest top edge among the colliders around `centre` that are not part of the
  // player's tank, or the centre itself when there are none.
  static bv::Vector2 GroundSpawnPoint(bv::Vector2 centre, float radius);
  // The countdown text: what is left, with one decimal.
  static std::string CountdownText(float left);

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  bv::Routine Countdown(float duration);
  bool PlayerAlive() const;
  void SetFill(float amount);
  void SetText(const std::string& text);
};
