#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace bv {
class Camera;
}

// The main battle camera: follows the player's tank, or a shell handed to CameraView, and
// holds still once that shell is gone until the player aims again.
class CameraController : public bv::Behaviour {
 public:
  bv::Ref<bv::GameObject> tank;
  bv::Ref<bv::GameObject> shell;
  float tankKoefPos = 0;
  float tankKoefPosy = 0;
  bool isVisible = false;
  // Scene data: pick up every shell the player launches and follow it. Off, only the shell
  // camera shows the flight.
  bool followShots = true;

  void CameraView(bv::GameObject* target);

  // The world y of the top edge and the world x of the right edge of the view.
  float ViewTop() const;
  float ViewRight() const;
  // Where the camera sits when it looks at the tank from the shell view.
  bv::Vector3 TankViewPosition() const;

  // The main camera's controller, or null.
  static CameraController* Main();

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

 private:
  bv::Camera* camera() const;
  void WatchLaunches();
  bv::Ref<bv::GameObject> lastLaunched;
  bv::Tween backTween;
};
