#include "combat/ShellControllerHowitzer.h"

#include "combat/Hp_Controller.h"
#include "combat/Tags.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/ClipNames.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "settings/SoundControllers.h"

// The incoming-shell marker belongs to the player's side; until it lands there is nobody to
// tell about the shell.
#if __has_include("player/WarningShellController.h")
#include "player/WarningShellController.h"
#define BV_HAS_WARNING_SHELL 1
#endif

BV_COMPONENT(ShellControllerHowitzer);

namespace {
// A direct hit on the player's tank always costs this, whatever the shell's damage.
constexpr float kTankHitDamage = 2;
}  // namespace

void ShellControllerHowitzer::Fields(bv::FieldVisitor& v) {
  Projectile::Fields(v);
  v("damage", damage);
  v("StampTex", StampTex);
  v("Explosion", Explosion);
  v("Explosion1", Explosion1);
}

void ShellControllerHowitzer::Start() {
  bv::AudioKit::Instance().PlayClip(bv::ClipNames::TankShot);
  if (Explosion1) bv::Instantiate(Explosion1, transform()->position(), transform()->rotation());
#ifdef BV_HAS_WARNING_SHELL
  if (WarningShellController::Instance)
    WarningShellController::Instance->CreateWarningIcon(gameObject());
#endif
}

void ShellControllerHowitzer::OnTriggerEnter2D(bv::Collider2D* other) {
  if (SoundControllers::Instance) SoundControllers::Instance->ExplodeShellTank();
  bv::GameObject* go = other->gameObject();
  if (go == shellParent.Get()) return;
#ifdef BV_HAS_WARNING_SHELL
  if (WarningShellController::Instance)
    WarningShellController::Instance->DestroyWarningIcon(gameObject());
#endif

  if (auto* hp = go->GetComponent<Hp_Controller>()) {
    hp->Hp_Damage(kTankHitDamage);
    SpawnImpactHere();
    Consume();
  } else if (go->CompareTag(Tags::EnemyDogface)) {
    SpawnImpactHere();
    SpawnBlast(Explosion);
  } else if (go->CompareTag(Tags::Sliced)) {
    HitDebris(go, Explosion);
  } else if (go->CompareTag(Tags::Let)) {
    HitObstacle(go, Explosion, StampTex, static_cast<int>(damage));
  } else if (go->CompareTag(Tags::Water)) {
    Sink();
  } else {
    // Enemy tanks, mines and barrels too: to a shell falling from the sky all is scenery.
    HitScenery(go, Explosion, StampTex);
  }
}
