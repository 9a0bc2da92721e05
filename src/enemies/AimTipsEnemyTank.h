#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

// The enemy gunners' shared probe: walks the first stretch of a planned shot and says
// whether it meets something other than the enemies' own side.
class AimTipsEnemyTank : public bv::Behaviour {
 public:
  static inline bv::Ref<AimTipsEnemyTank> instance;

  int numOfTrajectoryPoints = 10;
  std::vector<bv::Ref<bv::GameObject>> trajectoryPoints;
  bv::Prefab TrajectoryPointTemplate;
  bool show_trajectory = false;
  bool is_TrajectoryPoints_active = false;
  bool isVisibleTank = false;
  bv::Vector3 start_pos;

  // Force to launch speed, as the gunner's solution is tuned for.
  static constexpr float kForceDivisor = 200;

  void ShowAimingTip(bv::Vector2 pos, float distance, bv::Vector2 direction, bv::Vector3 arrow_pos,
                     bv::Vector3 force);
  bool IsVisibleTank() const { return isVisibleTank; }

  // What a probe point found: wood and the enemies' own units block the shot.
  static bool IsBlockingTag(const std::string& tag);
  // A collider of the player's tank: only these may move the incoming-shell marker.
  static bool IsPlayerTank(bv::GameObject* go);

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  void ShowTrajectoryPoints(bv::Vector3 start, bv::Vector3 force);
};
