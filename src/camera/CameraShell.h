#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace bv {
class Camera;
}

// The second camera: armed with each launched shell, it shows the shell once it flies past
// the right edge of the main view, and goes dark 2 s (real time) after the shell is gone.
class CameraShell : public bv::Behaviour {
 public:
  static inline bv::Ref<CameraShell> Instance;

  bv::Ref<bv::GameObject> tank;
  bv::Ref<bv::GameObject> shell;
  bool isVisible = false;
  bv::Tween tween;

  void CameraView(bv::GameObject* target);
  void DetectTank();

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  bv::Routine FirstFrame();
  void SwitchCamera(bool on);
};
