/*
 * Moves the tank by giving two area effectors opposite pushes while its wheels turn freely. Left
 * and Right share StartDriving for sound and camera, apply the current power through SetPush, then
 * adjust that power from each wheel's spin for the next call. Stop freezes the wheels, zeroes the
 * push and brings back the idle sound. The effectors and wheels can be reassigned from outside
 * when the tank is replaced, so their components are looked up on each call.
 */
#include "player/MoveTanksController.h"

#include "camera/CameraController.h"
#include "catalogue/TanksManagers.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipNames.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/PlayerPause.h"
#include "settings/SettingsManager.h"

BV_COMPONENT(MoveTanksController);
BV_METHOD(MoveTanksController, Left);
BV_METHOD(MoveTanksController, Right);
BV_METHOD(MoveTanksController, Stop);

namespace {
bool SoundOn() { return !SettingsManager::Instance || SettingsManager::Instance->sound; }

bv::AudioSource* MakeLoop(bv::GameObject* go, const char* clip) {
  auto* source = go->AddComponent<bv::AudioSource>();
  source->clip = clip;
  source->loop = true;
  return source;
}

bv::AreaEffector2D* EffectorOf(const bv::Ref<bv::GameObject>& area) {
  return area ? area->GetComponent<bv::AreaEffector2D>() : nullptr;
}
}  // namespace

void MoveTanksController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("engineDriving", engineDriving);
  v("engineIdle", engineIdle);
  v("minimumEngineSpeed", minimumEngineSpeed);
  v("maximumEngineSpeed", maximumEngineSpeed);
  v("Area1", Area1);
  v("Area2", Area2);
  v("Tank", Tank);
  v("Gun", Gun);
  v("Wheel", Wheel);
  v("Track", Track);
}

void MoveTanksController::Awake() {
  // Registered at once too, so the tank's aiming finds us on its first frame whichever
  // object starts first.
  Instance = this;
  if (!engineIdle) engineIdle = MakeLoop(gameObject(), bv::ClipNames::EngineIdle);
  if (!engineDriving) engineDriving = MakeLoop(gameObject(), bv::ClipNames::EngineDriving);
}

void MoveTanksController::Start() {
  if (SoundOn() && engineIdle) engineIdle->Play();
  Instance = this;
  camControll = CameraController::Main();
  if (TanksManagers::Instance) {
    // Power 500 with armour 23 gives 500 - 4 = 496, as 23 / 5 counts as 4.
    const auto& c = TanksManagers::Instance->tankCharacteristics;
    // Integer division first, as the armour costs whole steps of power.
    powerMotorTank = startpowerMotorTank = static_cast<float>(c.power - c.armor / 5);
  }
  Stop();
}

void MoveTanksController::StartDriving() {
  preesBtn = true;
  // The IsPlaying test keeps a repeated call from restarting the loop.
  if (engineDriving && !engineDriving->IsPlaying() && SoundOn()) {
    engineDriving->Play();
    if (engineIdle) engineIdle->Stop();
  }
  if (!camControll) camControll = CameraController::Main();
  if (camControll) camControll->isVisible = false;
}

void MoveTanksController::SetPush(float area1, float area2) {
  if (auto* e = EffectorOf(Area1)) e->SetForceVariation(area1);
  if (auto* e = EffectorOf(Area2)) e->SetForceVariation(area2);
}

void MoveTanksController::Left() {
  // A pause blocks new driving, but Stop has no such test, so a button let go during a pause still
  // locks the wheels.
  if (PlayerPause::IsGlobalPause()) return;
  StartDriving();
  SetPush(powerMotorTank, -powerMotorTank);
  for (auto& w : Wheel) {
    auto* body = w ? w->GetComponent<bv::Rigidbody2D>() : nullptr;
    if (!body) continue;
    float omega = body->angularVelocity();
    // Each slow wheel adds 10 and each overspeeding one takes 10 off, while a wheel between the
    // limits resets the power to its base. Six wheels at rest raise 500 to 560, which SetPush
    // applies on the next call.
    if (omega <= minimumEngineSpeed) {
      powerMotorTank += 10;
    } else if (omega >= maximumEngineSpeed) {
      powerMotorTank -= 10;
    } else {
      powerMotorTank = startpowerMotorTank;
    }
    body->SetConstraints(bv::RigidbodyConstraints2D::None);
  }
}

void MoveTanksController::Right() {
  if (PlayerPause::IsGlobalPause()) return;
  StartDriving();
  SetPush(-powerMotorTank, powerMotorTank);
  for (auto& w : Wheel) {
    auto* body = w ? w->GetComponent<bv::Rigidbody2D>() : nullptr;
    if (!body) continue;
    float omega = body->angularVelocity();
    // Rolling right gives negative spin, so the same limits apply with their signs turned: by
    // default -60 or above is slow, -720 or below too fast.
    if (omega >= -minimumEngineSpeed) {
      powerMotorTank += 10;
    } else if (omega <= -maximumEngineSpeed) {
      powerMotorTank -= 10;
    } else {
      powerMotorTank = startpowerMotorTank;
    }
    body->SetConstraints(bv::RigidbodyConstraints2D::None);
  }
}

void MoveTanksController::Stop() {
  preesBtn = false;
  if (engineIdle && !engineIdle->IsPlaying() && SoundOn()) {
    if (engineDriving) engineDriving->Stop();
    engineIdle->Play();
  } else if (!SoundOn()) {
    if (engineIdle) engineIdle->Stop();
  }
  // Frozen rotation acts as the brake; Left and Right have to lift it before a wheel can turn
  // again.
  for (auto& w : Wheel) {
    if (auto* body = w ? w->GetComponent<bv::Rigidbody2D>() : nullptr)
      body->SetConstraints(bv::RigidbodyConstraints2D::FreezeRotation);
  }
  SetPush(0, 0);
}
