/*
 * Finds a target in the loaded scenes, projects it onto the screen and turns it into injected
 * touch events under one finger id. The down flag links the frames: the first touch is sent as
 * Began, later ones as Moved, and Release sends the matching Ended.
 */
#include "app/MachineGunner.h"

#include "enemies/HpControllerDogface.h"
#include "enemies/HpControllersFlyMustang.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "player/MiniGun_Controller.h"
#include "player/TankAiming.h"

namespace bv {

bool MachineGunner::Fitted() { return MiniGun_Controller::Fitted(); }

// Killed targets are refused even while their objects are still active, so the finger moves on at
// once.
bool MachineGunner::GunTarget(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  if (auto* soldier = go->GetComponent<HpControllerDogface>()) return !soldier->IsKilled;
  if (auto* plane = go->GetComponent<HpControllersFlyMustang>()) return !plane->isKill;
  return false;
}

GameObject* MachineGunner::Nearest() {
  TankAiming* me = TankAiming::Instance.Get();
  if (!me || me->isDead) return nullptr;
  const Vector2 from(me->transform()->position());
  GameObject* best = nullptr;
  // Starting from the reach instead of a huge number also filters by range: a target at exactly 30
  // is not taken.
  float bestDistance = kReach;
  for (Scene* scene : Engine::LoadedScenes()) {
    for (auto& o : scene->objects()) {
      if (!GunTarget(o.get())) continue;
      const float d = (Vector2(o->transform()->position()) - from).magnitude();
      if (d < bestDistance) {
        bestDistance = d;
        best = o.get();
      }
    }
  }
  return best;
}

void MachineGunner::Update() {
  GameObject* target = Fitted() ? Nearest() : nullptr;
  Camera* camera = Camera::main();
  // Each early exit goes through Release, otherwise the finger would stay pressed with nothing to
  // shoot at.
  if (!target || !camera) {
    Release();
    return;
  }
  // A soldier's body stands above its feet; an aircraft is where it is.
  Vector3 point = target->transform()->position();
  if (auto* soldier = target->GetComponent<HpControllerDogface>())
    if (soldier->body) point = soldier->body->transform()->position();
  const Vector3 screen = camera->WorldToScreenPoint(point);
  // On a 1280 x 720 screen, x must lie between 642 and 1278 and y between 2 and 718.
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // Only the right half fires the gun (the left would start a swipe), and not over a button.
  const bool onRight = screen.x > w / 2 + 2 && screen.x < w - 2 && screen.y > 2 && screen.y < h - 2;
  if (!onRight || !EventSystem::RaycastAll(Vector2(screen.x, screen.y)).empty()) {
    Release();
    return;
  }
  at = Vector2(screen.x, screen.y);
  Input::InjectTouch(kFinger, at, down ? TouchPhase::Moved : TouchPhase::Began);
  down = true;
}

// Harmless to call repeatedly, as only a held finger is lifted, at its last position.
void MachineGunner::Release() {
  if (!down) return;
  Input::InjectTouch(kFinger, at, TouchPhase::Ended);
  down = false;
}

}  // namespace bv
