/*
 * Splits touches by screen half. A left-half touch sets the slingshot's start point, then its end
 * point, and launches when it lifts; a held right-half touch goes to HoldMiniGun, as does the
 * right mouse button in LateUpdate. TankAiming holds the aim between frames, while this class
 * keeps just the finger's id and flags.
 */
#include "player/InputController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/EventSystem.h"
#include "player/AimTips.h"
#include "player/MiniGun_Controller.h"
#include "player/TankAiming.h"
#include "settings/SettingsManager.h"

BV_COMPONENT(InputController);

namespace {
bool JoystickScheme() {
  return SettingsManager::Instance && SettingsManager::Instance->controller == Settings::joistick;
}
bool TipsActive() { return AimTips::instance && AimTips::instance->is_TrajectoryPoints_active; }
}  // namespace

void InputController::Update() {
  TankAiming* aiming = TankAiming::Instance.Get();
  if (!aiming || aiming->isDead || bv::Input::touchCount() == 0) return;
  // Integer half: a width of 1920 gives 960, and a touch at exactly 960 belongs to neither side.
  const int half = bv::Screen::width() / 2;
  for (int i = 0; i < bv::Input::touchCount(); ++i) {
    bv::Touch touch = bv::Input::GetTouch(i);
    if (touch.position.x < static_cast<float>(half)) {
      if (JoystickScheme()) return;
      isLeft = true;
      switch (touch.phase) {
        case bv::TouchPhase::Began:
          isTouch = true;
          // Remembers which finger aims, so the right-half branch can tell it from a second
          // finger.
          idTouch = touch.fingerId;
          aiming->startPositionGun = bv::Vector3(touch.position.x, touch.position.y, 0);
          break;
        case bv::TouchPhase::Moved:
        case bv::TouchPhase::Stationary:
          aiming->endPositionGun = bv::Vector3(touch.position.x, touch.position.y, 0);
          // The end point must be set first, as the gun turns to the swipe just stored.
          aiming->RotateAimingBlog();
          break;
        case bv::TouchPhase::Ended:
        case bv::TouchPhase::Canceled:
          aiming->LunchShell();
          // The preview goes away whether or not LunchShell fired a shell.
          if (TipsActive()) AimTips::instance->DeactivateTrajectoryPoints();
          idTouch = -1;
          isTouch = false;
          break;
      }
    } else if (touch.position.x > static_cast<float>(half)) {
      // The swipe finger slid across: it stops aiming and drives the machine gun instead.
      if (isLeft && touch.fingerId == idTouch) isTouch = false;
      // A right-hand finger hides the aim preview unless a swipe is still in progress.
      if (TipsActive() && !isTouch) {
        if (JoystickScheme()) return;
        AimTips::instance->DeactivateTrajectoryPoints();
      }
      bool held = touch.phase == bv::TouchPhase::Began || touch.phase == bv::TouchPhase::Moved ||
                  touch.phase == bv::TouchPhase::Stationary;
      // A finger resting on UI does not shoot, so buttons on the right half stay usable.
      if (held && !bv::EventSystem::IsPointerOverGameObject(touch.fingerId))
        HoldMiniGun(touch.position);
    }
  }
}

void InputController::LateUpdate() {
  // With a mouse the right button is a finger held on the machine gun, wherever it points.
  if (!bv::Input::GetMouseButton(kMouseRight)) return;
  const bv::Vector3 at = bv::Input::mousePosition();
  if (!bv::EventSystem::IsPointerOverGameObject()) HoldMiniGun(bv::Vector2(at.x, at.y));
}

bool InputController::HoldMiniGun(bv::Vector2 screenPos) {
  TankAiming* aiming = TankAiming::Instance.Get();
  // Checked on each call, because callers other than Update reach this without its dead-tank
  // check.
  if (!aiming || aiming->isDead || !MiniGun_Controller::Fitted() || !MiniGun_Controller::Instance)
    return false;
  MiniGun_Controller::Instance->Fire(screenPos);
  return true;
}
