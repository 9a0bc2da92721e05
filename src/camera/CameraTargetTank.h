#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class CameraController;

// Brings the main camera back from the shell view to the tank.
class CameraTargetTank : public bv::Behaviour {
 public:
  bv::Ref<CameraController> camControl;
  // Scene data: seconds the main camera holds over a finished shot before it comes back by
  // itself; 0 or less leaves that to whoever calls CameraMonitors.
  float autoReturnDelay = 1;

  void CameraMonitors();

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  float held = 0;
  bool returning = false;
};
