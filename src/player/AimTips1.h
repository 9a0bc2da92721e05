#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

// The howitzer's invisible probe: the same path as the player's preview, asking whether
// the shot would land on the player's tank.
class AimTips1 : public bv::Behaviour {
 public:
  static inline bv::Ref<AimTips1> instance;

  int numOfTrajectoryPoints = 10;
  std::vector<bv::Ref<bv::GameObject>> trajectoryPoints;
  bv::Prefab TrajectoryPointTemplate;
  bv::Vector3 start_pos;
  bv::Vector2 previous_directionVector;
  float previous_distance = 0;
  bool is_TrajectoryPoints_active = false;
  bool show_trajectory = false;
  bool isVisibleTank = false;
  // Where the last prediction met the player's tank (valid while isVisibleTank).
  bv::Vector3 hitPosition;

  void ShowAimingTip(bv::Vector2 pos, float distance, bv::Vector2 direction, bv::Vector3 arrow_pos,
                     bv::Vector3 force);
  bool IsVisibleTank() const { return isVisibleTank; }
  void DeactivateTrajectoryPoints() {}

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
};
