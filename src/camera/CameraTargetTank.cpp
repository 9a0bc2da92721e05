/*
 * Counts how long the main camera has held over a finished shot, then slides it back to the tank.
 * Update adds up the hold time and calls CameraMonitors, which starts the move; when the move
 * completes it clears isVisible, which ends the hold and lets Update reset for the next shot.
 */
#include "camera/CameraTargetTank.h"

#include "camera/CameraController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

BV_COMPONENT(CameraTargetTank);
BV_METHOD(CameraTargetTank, CameraMonitors);

void CameraTargetTank::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("camControl", camControl);
  v("autoReturnDelay", autoReturnDelay);
}

void CameraTargetTank::Update() {
  CameraController* cc = camControl.Get();
  // Holding: the shot is over but nobody has aimed or driven since.
  bool holding = cc && cc->isVisible && !cc->shell;
  if (!holding || autoReturnDelay <= 0) {
    held = 0;
    returning = false;
    return;
  }
  // The hold goes on while the move runs, so without this flag later frames would start further
  // moves.
  if (returning) return;
  held += bv::Time::deltaTime();
  if (held >= autoReturnDelay) {
    returning = true;
    CameraMonitors();
  }
}

void CameraTargetTank::Start() {
  if (!camControl) camControl = CameraController::Main();
}

void CameraTargetTank::CameraMonitors() {
  if (!camControl) camControl = CameraController::Main();
  CameraController* cc = camControl.Get();
  if (!cc) return;
  cc->shell = nullptr;
  bv::Ref<CameraController> target = cc;
  bv::Tween::Move(cc->transform(), cc->TankViewPosition(), 0.5f).OnComplete([target] {
    if (target) target->isVisible = false;
  });
  if (bv::Camera* cam = cc->GetComponent<bv::Camera>()) cam->orthographicSize = 20;
}
