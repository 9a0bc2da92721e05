/*
 * Aims and fires the gun from the on-screen stick. A touch calls Click, which stores the start
 * point; Move turns the gun and works out direction, pull and force; Up launches with the values
 * the last Move left. Update redraws the preview in between, and ChangeSetting shows or hides the
 * stick as the scheme changes.
 */
#include "player/JoystickController.h"

#include <cmath>

#include "catalogue/TanksManagers.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiMethods.h"
#include "player/AimTips.h"
#include "player/AmmunationController.h"
#include "player/PlayerPause.h"
#include "player/TankAiming.h"
#include "settings/SettingsManager.h"

BV_COMPONENT(JoystickController);
BV_METHOD(JoystickController, Click);
BV_METHOD(JoystickController, Up);
BV_METHOD(JoystickController, ChangeSetting);
BV_UI_METHOD(JoystickController, Move);

namespace {
bv::Joystick* FindJoystick() {
  for (bv::Scene* scene : bv::Engine::LoadedScenes())
    for (auto& o : scene->objects())
      if (auto* j = o->GetComponent<bv::Joystick>()) return j;
  return nullptr;
}
bool Dead() { return TankAiming::Instance && TankAiming::Instance->isDead; }
// Scales the axes to pixels: a horizontal axis of 0.5 on a 1000-pixel screen gives 500.
bv::Vector3 AxisOnScreen(const bv::Joystick& j) {
  return {j.Horizontal() * static_cast<float>(bv::Screen::width()),
          j.Vertical() * static_cast<float>(bv::Screen::height()), 0};
}
}  // namespace

void JoystickController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("t", t);
  v("koefGunAcc", koefGunAcc);
}

void JoystickController::Awake() {
  if (!t) t = FindJoystick();
  // A stick the scene did not wire to us is wired here; the handlers hold a handle, since
  // the stick may outlive us.
  if (bv::Joystick* j = t.Get()) {
    bv::Ref<JoystickController> self = this;
    // Each event is checked by itself, so a scene may bind one and leave the others to be wired
    // here.
    if (j->onTouch.calls.empty())
      j->onTouch.AddListener([self] {
        if (self) self->Click();
      });
    if (j->onMove.calls.empty())
      j->onMove.AddListener([self](bv::Vector2 p) {
        if (self) self->Move(p);
      });
    if (j->onRelease.calls.empty())
      j->onRelease.AddListener([self] {
        if (self) self->Up();
      });
  }
  // Sets the stick's visibility at once, since the event reports only later changes.
  ChangeSetting();
}

void JoystickController::OnEnable() {
  subscriptions.Subscribe(
      EventManager::ControllSetting,
      EventManager::ControllSettingAction::Bind<&JoystickController::ChangeSetting>(this));
}

// Pairs with OnEnable, so a disabled controller is not called back and enabling again does not
// subscribe twice.
void JoystickController::OnDisable() { subscriptions.UnsubscribeAll(); }

void JoystickController::Start() {
  if (TanksManagers::Instance)
    attack = static_cast<float>(TanksManagers::Instance->tankCharacteristics.attack);
}

void JoystickController::ChangeSetting() {
  bv::Joystick* j = t.Get();
  if (!j || !SettingsManager::Instance) return;
  // The swipe scheme hides the stick even while paused. Any other scheme shows it only outside a
  // pause; during one the stick is left as it is.
  if (SettingsManager::Instance->controller == Settings::screenSwipe) {
    j->Hide();
  } else if (!PlayerPause::IsGlobalPause()) {
    j->Show();
  }
}

void JoystickController::Click() {
  if (Dead()) return;
  // From here Update draws the preview each frame, which keeps it at the muzzle while the stick is
  // held still.
  updateAim = true;
  if (t) startPositionGun = AxisOnScreen(*t);
}

void JoystickController::ShowTip() {
  TankAiming* aiming = TankAiming::Instance.Get();
  if (!aiming || !aiming->pointStart || !AimTips::instance) return;
  bv::Vector3 muzzle = aiming->pointStart->transform()->position();
  AimTips::instance->ShowAimingTip(muzzle, 0, directionVector, muzzle, force);
}

void JoystickController::Move(bv::Vector2 posJoistick) {
  if (Dead()) return;
  if (t) endPositionGun = AxisOnScreen(*t);
  float b = std::atan2(posJoistick.y, posJoistick.x) / 3.1415927f * 180;
  // Pushing the stick left aims the opposite way, so the gun always faces forward.
  if (posJoistick.x < 0) b = b < 0 ? b + 180 : b - 180;
  TankAiming* aiming = TankAiming::Instance.Get();
  if (aiming) {
    // Clamps before adding koefGunAcc, so the offset turns the drawn gun but not the angle used
    // for the shot.
    b = aiming->ClampAngle(b);
    if (aiming->gun) aiming->gun->transform()->SetRotation(b + static_cast<float>(koefGunAcc));
  }
  ShowTip();
  CalculateParametr(b);
}

void JoystickController::CalculateParametr(float A) {
  // The pull is capped at 6 pixels while the axes span the screen, so a small push already gives
  // full power: 0.01 of 1000 pixels is 10, cut to 6.
  bv::Vector2 drag = bv::Vector2::ClampMagnitude(startPositionGun - endPositionGun, 6);
  vDistance = bv::Vector3(drag.x, drag.y, 0);
  if (TankAiming* aiming = TankAiming::Instance.Get())
    directionVector = aiming->DirectionFor(A, directionVector);
  force = directionVector * vDistance.magnitude() * attack;
}

void JoystickController::Update() {
  if (updateAim) ShowTip();
}

void JoystickController::Up() {
  if (Dead()) return;
  // Ends the preview before the ammunition checks, so it also disappears when nothing can be
  // fired.
  updateAim = false;
  if (AimTips::instance && AimTips::instance->is_TrajectoryPoints_active)
    AimTips::instance->DeactivateTrajectoryPoints();
  TankAiming* aiming = TankAiming::Instance.Get();
  AmmunationController* ammo = AmmunationController::instance.Get();
  // Letting go with no shells or during a reload drops the shot; it is not queued.
  if (!aiming || !ammo || ammo->CountShell() <= 0 || ammo->isReload()) return;
  aiming->LaunchAlong(directionVector, vDistance.magnitude(), attack, true);
}
