#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

// The dotted preview of the player's shot, cut off where it would first touch something.
class AimTips : public bv::Behaviour {
 public:
  static inline bv::Ref<AimTips> instance;

  int numOfTrajectoryPoints = 10;
  std::vector<bv::Ref<bv::GameObject>> trajectoryPoints;
  bv::Prefab TrajectoryPointTemplate;
  bv::Vector3 start_pos;
  bv::Vector2 previous_directionVector;
  float previous_distance = 0;
  bool is_TrajectoryPoints_active = false;
  bool show_trajectory = false;
  float calibrateAim = 320;

  void ShowAimingTip(bv::Vector2 pos, float distance, bv::Vector2 direction, bv::Vector3 arrow_pos,
                     bv::Vector3 force);
  void DeactivateTrajectoryPoints();

  // Where dot i sits on the path from start with launch velocity v, z fixed at 2.
  static bv::Vector3 PointAt(bv::Vector3 start, bv::Vector2 v, int i);

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowTrajectory(float distance, bv::Vector2 direction, bv::Vector3 arrow_pos,
                      bv::Vector3 force);
  void PlaceDots(bv::Vector3 start, bv::Vector2 v);
};
