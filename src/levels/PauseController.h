#pragma once
#include "platform/engine/Behaviour.h"

namespace bv {
class Button;
class Joystick;
}  // namespace bv

// The battle's pause: the pause button, losing focus and being minimised all stop time and
// open the pause menu; only the play button resumes.
class PauseController : public bv::Behaviour {
 public:
  static inline bv::Ref<PauseController> Instance;

  bv::Ref<bv::GameObject> PausePanel;
  bv::Ref<bv::Button> PauseBtn;
  bv::Ref<bv::Button> PlayBtn;
  bv::Ref<bv::Button> PlayBtnPanel;
  bv::Ref<bv::Button> RefreshBtn;
  bv::Ref<bv::Button> ReturnToMenuBtn;
  bv::Ref<bv::Joystick> joystick;

  bool isGlobalPause = false;

  void ClickPauseBtn();
  void ClickPlayBtn();
  void ClickReloadLevel();
  void ClickReturnToMenu();
  bool GetStatusPause() const { return isGlobalPause; }

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

 private:
  void StopTime();
};
