/*
 * Declares the stick's aiming state, which one handler writes and the next one reads.
 */
#pragma once
#include "core/EventManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace bv {
class Joystick;
}

// The joystick scheme: the stick's angle trains the gun, letting go fires.
class JoystickController : public bv::Behaviour {
 public:
  bv::Ref<bv::Joystick> t;
  bv::Vector3 startPositionGun;
  bv::Vector3 endPositionGun;
  // Degrees added to the clamped angle when the gun is turned.
  int koefGunAcc = 0;
  bv::Vector3 force;
  bv::Vector3 directionVector;
  // Start minus end point, at most 6 long; its length is the launch power.
  bv::Vector3 vDistance;
  float attack = 0;
  // True from touch to release.
  bool updateAim = false;

  void Click();
  void Move(bv::Vector2 posJoistick);
  void Up();
  void ChangeSetting();
  void CalculateParametr(float A);

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void ShowTip();
  EventManager::Subscriptions subscriptions;
};
