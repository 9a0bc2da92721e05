/*
 * Moves the camera after the frame's updates. It follows the tank until a shell is set, by
 * CameraView or by WatchLaunches, then rides with the shell and widens the view as it climbs.
 * Start must run first, as it measures the offsets that place the tank in view.
 */
#include "camera/CameraController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "player/TankAiming.h"

BV_COMPONENT(CameraController);

namespace {
constexpr float kShellViewSize = 20;
constexpr float kZoomStep = 0.05f;
constexpr float kBackTweenSeconds = 0.5f;

bv::Vector3 ScreenCorner() {
  return {static_cast<float>(bv::Screen::width()), static_cast<float>(bv::Screen::height()), 0};
}
}  // namespace

void CameraController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("tank", tank);
  v("shell", shell);
  v("followShots", followShots);
}

// lastLaunched makes this act once for a new shell, so a target set later through CameraView isn't
// overwritten on the next frame.
void CameraController::WatchLaunches() {
  TankAiming* aiming = TankAiming::Instance.Get();
  if (!followShots || !aiming || !aiming->bulletInstance) return;
  if (aiming->bulletInstance.Get() == lastLaunched.Get()) return;
  lastLaunched = aiming->bulletInstance;
  CameraView(lastLaunched.Get());
}

CameraController* CameraController::Main() {
  bv::Camera* cam = bv::Camera::main();
  return cam ? cam->GetComponent<CameraController>() : nullptr;
}

bv::Camera* CameraController::camera() const { return GetComponent<bv::Camera>(); }

float CameraController::ViewTop() const {
  bv::Camera* cam = bv::Camera::main();
  if (!cam) cam = camera();
  return cam ? cam->ScreenToWorldPoint(ScreenCorner()).y : transform()->position().y;
}

float CameraController::ViewRight() const {
  bv::Camera* cam = bv::Camera::main();
  if (!cam) cam = camera();
  return cam ? cam->ScreenToWorldPoint(ScreenCorner()).x : transform()->position().x;
}

bv::Vector3 CameraController::TankViewPosition() const {
  float x = tank ? tank->transform()->position().x - tankKoefPos : transform()->position().x;
  return {x, ViewTop() / 5, 0};
}

void CameraController::CameraView(bv::GameObject* target) { shell = target; }

// Measures offsets from the opening view. With the right edge at x 35, tankKoefPos is -15, so a
// tank at x 20 puts the camera at 35. A camera at y 50 gives tankKoefPosy 10, which LateUpdate
// divides by 5 to sit 2 below the tank.
void CameraController::Start() {
  bv::Camera* cam = camera();
  if (!cam) return;
  float x0 = cam->ScreenToWorldPoint({cam->pixelRect().width, 0, 0}).x;
  tankKoefPos = 20 - x0;
  tankKoefPosy = transform()->position().y - 40;
}

void CameraController::LateUpdate() {
  bv::Transform* t = transform();
  bv::Camera* cam = camera();
  WatchLaunches();
  if (shell) {
    isVisible = true;
    float top = ViewTop();
    bv::Vector3 s = shell->transform()->position();
    // The glide's end point is computed when it starts, so it doesn't track a tank that moves
    // meanwhile. Returning early keeps the riding code from overwriting the glide.
    if (s.x < t->position().x) {
      // The shell fell behind: glide back over the tank, one glide at a time.
      if (!backTween.IsActive())
        backTween = bv::Tween::Move(t, TankViewPosition(), kBackTweenSeconds).SetLink(this);
      if (cam) cam->orthographicSize = kShellViewSize;
      return;
    }
    // Riding along now: a glide still under way would pull the view back once the shell is gone.
    backTween.Kill();
    // Within 10 units of the top edge, or above it, the view grows by 0.05 a frame, about 3 units
    // a second at 60 frames.
    if (s.y >= top - 10 && cam) cam->orthographicSize += kZoomStep;
    t->SetPosition({s.x, top / 5, 0});
    return;
  }
  // After a shell has been followed, the camera stays where the ride or glide left it and doesn't
  // return to tracking the tank.
  if (isVisible) return;
  if (!tank) return;
  bv::Vector3 p = tank->transform()->position();
  t->SetPosition({p.x - tankKoefPos, p.y - tankKoefPosy / 5, 0});
}
