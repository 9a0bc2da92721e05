/*
 * Runs a second view of a shell in flight from a per-frame check. CameraView stores the shell and
 * arms the state, Update lights the camera once the shell is far enough right, and the first
 * Update that finds no shell starts the delayed switch-off. isVisible means that a switch-off is
 * still owed, not that the camera is on.
 */
#include "camera/CameraShell.h"

#include "camera/CameraController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "player/MoveTanksController.h"
#include "player/TankAiming.h"

BV_COMPONENT(CameraShell);

namespace {
constexpr float kSwitchOffSeconds = 2;
}

void CameraShell::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("tank", tank);
}

void CameraShell::Awake() {
  // Registered at once as well, so a shot in the very first frame still finds the camera.
  Instance = this;
  SwitchCamera(false);
}

void CameraShell::OnEnable() {
  TankAiming::RepairTank.Subscribe(this, [this] { DetectTank(); });
}

void CameraShell::OnDisable() { TankAiming::RepairTank.Unsubscribe(this); }

void CameraShell::Start() { StartCoroutine(FirstFrame()); }

bv::Routine CameraShell::FirstFrame() {
  Instance = this;
  co_await bv::EndOfFrame();
  DetectTank();
}

void CameraShell::DetectTank() {
  if (MoveTanksController::Instance) tank = MoveTanksController::Instance->Tank;
}

void CameraShell::SwitchCamera(bool on) {
  if (bv::Camera* cam = GetComponent<bv::Camera>()) cam->SetEnabled(on);
}

void CameraShell::CameraView(bv::GameObject* target) {
  // A switch-off still pending from the previous shell would darken the camera during this flight.
  tween.Kill();
  shell = target;
  SwitchCamera(false);
  isVisible = true;
}

void CameraShell::Update() {
  if (shell) {
    bv::Vector3 s = shell->transform()->position();
    CameraController* main = CameraController::Main();
    float right = main ? main->ViewRight() : s.x;
    float tankX = tank ? tank->transform()->position().x : s.x;
    // With the tank at x 10 and the view's right edge at 40, a shell at 39 is ignored and one at
    // 40 is shown.
    if (s.x >= tankX && s.x >= right) {
      bv::Camera* cam = GetComponent<bv::Camera>();
      if (cam && !cam->enabled()) cam->SetEnabled(true);
      float z = transform()->position().z;
      transform()->SetPosition({s.x, s.y, z});
    }
    return;
  }
  if (isVisible) {
    tween = bv::Tween::DelayedCall(kSwitchOffSeconds, [this] { SwitchCamera(false); })
                .SetUpdate(true)
                .SetLink(this);
    isVisible = false;
  }
}
