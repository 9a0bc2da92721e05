/*
 * Turns a held touch into a timed stream of physics bullets. Each Fire call maps the touch to a
 * world point, swings the gun at it, waits out fireReload and then spaces the shots by fireSpeed.
 * Both timers advance only inside Fire and are reset in Shoot, so the pacing depends on Fire being
 * called once a frame while the finger is held. Start must run first, since it works out fireSpeed
 * from the equipped tank.
 */
#include "player/MiniGun_Controller.h"

#include <cmath>
#include <limits>

#include "catalogue/TanksManagers.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/ClipNames.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

BV_COMPONENT(MiniGun_Controller);

void MiniGun_Controller::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("miniGun", miniGun);
  v("bullet", bullet);
  v("startPoint", startPoint);
  v("countFire", countFire);
  v("fireReload", fireReload);
  v("accuracy", accuracy);
  v("angleAccuracy", angleAccuracy);
  v("koef", koef);
}

void MiniGun_Controller::Awake() { Instance = this; }

bool MiniGun_Controller::Fitted() {
  return TanksManagers::Instance && TanksManagers::Instance->tankCharacteristics.machineGun >= 1;
}

void MiniGun_Controller::Start() {
  Instance = this;
  // At 600 bullets a minute fireSpeed becomes 60 / 600 = 0.1 seconds between shots.
  const int perMinute =
      TanksManagers::Instance ? TanksManagers::Instance->tankCharacteristics.machineGun : 0;
  // The characteristic is bullets per minute; without one the gun never comes round.
  fireSpeed =
      perMinute >= 1 ? 60.0f / static_cast<float>(perMinute) : std::numeric_limits<float>::max();
  // A tank that has not bought the gun does not carry one.
  if (miniGun && perMinute < 1) miniGun->SetActive(false);
}

void MiniGun_Controller::AimAt(bv::Vector3 point) {
  if (!miniGun) return;
  bv::Transform* gun = miniGun->transform();
  const bv::Vector3 to = point - gun->position();
  // The gun's right-hand axis faces away from the target; koef turns it back round.
  if (to.x != 0 || to.y != 0) gun->SetRotation(std::atan2(-to.y, -to.x) * bv::Mathf::Rad2Deg);
  // qz is a sine, so it shifts the angle by one degree at most. A target straight to the left
  // gives 0 from atan2, qz 0 and a final rotation of koef, 180 by default.
  const float qz = std::sin(gun->rotation() * bv::Mathf::Deg2Rad / 2);
  gun->SetRotation(gun->rotation() + koef + qz);
}

void MiniGun_Controller::Fire(bv::Vector2 touchPos) {
  if (!Fitted()) return;
  if (bv::Camera* cam = bv::Camera::main())
    target = cam->ScreenToWorldPoint(bv::Vector3(touchPos.x, touchPos.y, 0));
  AimAt(target);
  const float dt = bv::Time::deltaTime();
  // The pause before a burst.
  if (timerFireReload < fireReload) {
    timerFireReload += dt;
    return;
  }
  if (countFire < 0) return;
  for (int i = 0; i <= countFire; ++i) {
    // A shot zeroes timerFireSpeed, so a further pass in the same frame fires only if dt alone
    // covers fireSpeed.
    timerFireSpeed += dt;
    if (timerFireSpeed < fireSpeed) return;
    Shoot(i);
  }
}

void MiniGun_Controller::Shoot(int i) {
  bv::Transform* gun = miniGun ? miniGun->transform() : transform();
  const bv::Vector3 at = startPoint ? startPoint->transform()->position() : gun->position();
  bv::GameObject* shot = bv::Instantiate(bullet, at, gun->rotation());
  bulletsFire = shot;
  bv::AudioKit::Instance().PlayClip(bv::ClipNames::MiniGun);
  if (shot) {
    shot->transform()->SetRotation(gun->rotation() + angleAccuracy);
    heading = target - shot->transform()->position();
    distance = heading.magnitude();
    // A target right on the muzzle gives no direction: that bullet just drops.
    if (distance > 0) {
      direction = heading / distance;
      // Scatter goes on y alone: with accuracy 0.1 a level shot gets up to 500 of upward or
      // downward force beside its 5000 forward.
      const float r = bv::Random::Range(-accuracy, accuracy);
      if (auto* body = shot->GetComponent<bv::Rigidbody2D>())
        body->AddForce(bv::Vector2(direction.x, direction.y + r) * kBulletForce);
    }
  }
  timerFireSpeed = 0;
  if (i == countFire) timerFireReload = 0;
}
