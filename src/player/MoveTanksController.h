#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class CameraController;

namespace bv {
class AudioSource;
}

// Drives the player's tank: frees the wheels and sets the two effectors' push while a move
// button is held, with a governor on the wheels' spin; locks the wheels when let go.
class MoveTanksController : public bv::Behaviour {
 public:
  static inline bv::Ref<MoveTanksController> Instance;

  bv::Ref<CameraController> camControll;
  bv::Ref<bv::GameObject> Area1;
  bv::Ref<bv::GameObject> Area2;
  bv::Ref<bv::GameObject> Tank;
  bv::Ref<bv::GameObject> Gun;
  std::vector<bv::Ref<bv::GameObject>> Wheel;
  std::vector<bv::Ref<bv::GameObject>> Track;
  bv::Ref<bv::AudioSource> engineDriving;
  bv::Ref<bv::AudioSource> engineIdle;
  bool preesBtn = false;
  float powerMotorTank = 0;
  float startpowerMotorTank = 0;
  float minimumEngineSpeed = 60;
  float maximumEngineSpeed = 720;

  void Left();
  void Right();
  void Stop();
  bool PressButton() const { return preesBtn; }

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  void StartDriving();
  void SetPush(float area1, float area2);
};
