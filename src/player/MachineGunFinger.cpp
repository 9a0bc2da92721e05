/*
 * Plays a finger for the machine gun by injecting touches into Input, so the normal touch handling
 * does the shooting. Hold is called every frame and Release once at the end; both take their
 * position from TargetPoint, which picks the nearest living enemy ahead.
 */
#include "player/MachineGunFinger.h"

#include <algorithm>

#include "combat/Hp_Controller_Enemy.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "player/TankAiming.h"

namespace {
bool AliveEnemy(bv::GameObject* go) {
  if (!go->activeInHierarchy()) return false;
  auto* hp = go->GetComponent<Hp_Controller_Enemy>();
  return hp && !hp->isKill;
}
}  // namespace

bv::Vector2 MachineGunFinger::TargetPoint() {
  const float w = static_cast<float>(bv::Screen::width());
  const float h = static_cast<float>(bv::Screen::height());
  bv::Vector2 fallback(w * 0.8f, h * 0.5f);
  TankAiming* me = TankAiming::Instance.Get();
  bv::Camera* camera = bv::Camera::main();
  if (!me || !camera) return fallback;
  const bv::Vector3 from = me->transform()->position();
  bv::Vector3 best;
  // Also means that no enemy was found, as checked after the loop.
  float bestDistance = 1e9f;
  for (bv::Scene* scene : bv::Engine::LoadedScenes()) {
    for (auto& o : scene->objects()) {
      bv::GameObject* go = o.get();
      if (!AliveEnemy(go)) continue;
      bv::Vector3 at = go->transform()->position();
      if (at.x <= from.x) continue;  // the gun faces forward
      float d = (bv::Vector2(at) - bv::Vector2(from)).magnitude();
      if (d < bestDistance) {
        bestDistance = d;
        best = at;
      }
    }
  }
  bv::Vector3 screen = camera->WorldToScreenPoint(bestDistance < 1e9f ? best : from);
  // With no target the point lies 30% of the screen width ahead of the tank.
  if (bestDistance >= 1e9f) screen.x += w * 0.3f;
  // Only the right half fires the gun; a point on the left would start a swipe.
  float x = std::clamp(screen.x, w / 2 + 2, w - 2);
  float y = std::clamp(screen.y, 2.0f, h - 2);
  return {x, y};
}

void MachineGunFinger::Hold() {
  bv::Vector2 at = TargetPoint();
  // The first call begins the touch and later ones move it.
  bv::Input::InjectTouch(kFingerId, at, down ? bv::TouchPhase::Moved : bv::TouchPhase::Began);
  down = true;
}

void MachineGunFinger::Release() {
  // Callers may release every frame; without this each call would inject another end.
  if (!down) return;
  bv::Input::InjectTouch(kFingerId, TargetPoint(), bv::TouchPhase::Ended);
  down = false;
}
