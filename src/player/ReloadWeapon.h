#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

// A stand-alone reload ring whose sound ends just as the reload does.
class ReloadWeapon : public bv::Behaviour {
 public:
  static inline bv::Ref<ReloadWeapon> Instanse;
  static constexpr float inaccuracy = 0.03f;

  bv::Ref<bv::GameObject> circleReload;
  bool startTimers = false;
  float timers = 0;
  float reloadTime = 0;
  float fillAmountCoefisient = 0;

  void Fire(float timeReload);
  bool IsFire() const { return !startTimers; }

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
};
