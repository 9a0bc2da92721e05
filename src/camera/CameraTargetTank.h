#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class CameraController;

// Brings the main camera back from the shell view to the tank.
class CameraTargetTank : public bv::Behaviour {
 public:
  bv::Ref<CameraController> camControl;

  void CameraMonitors();

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
};
