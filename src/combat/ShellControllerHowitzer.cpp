/*
 * Announces the shell with a sound and a warning icon, then resolves each contact by health
 * component first and tag second. The icon is tied to this game object: Start asks for it and a
 * contact with something other than the shooter takes it away. Debris, obstacles, water and
 * scenery go to the handlers shared through Projectile.
 */
#include "combat/ShellControllerHowitzer.h"

#include "combat/Hp_Controller.h"
#include "combat/Tags.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/ClipNames.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "player/WarningShellController.h"
#include "settings/SoundControllers.h"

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
  if (WarningShellController::Instance)
    WarningShellController::Instance->CreateWarningIcon(gameObject());
}

void ShellControllerHowitzer::OnTriggerEnter2D(bv::Collider2D* other) {
  if (SoundControllers::Instance) SoundControllers::Instance->ExplodeShellTank();
  bv::GameObject* go = other->gameObject();
  // This check comes before the icon is removed, so brushing the shooter on the way out leaves the
  // warning up.
  if (go == shellParent.Get()) return;
  if (WarningShellController::Instance)
    WarningShellController::Instance->DestroyWarningIcon(gameObject());

  if (auto* hp = go->GetComponent<Hp_Controller>()) {
    // The damage field plays no part here; it is used for obstacles alone.
    hp->Hp_Damage(kTankHitDamage);
    SpawnImpactHere();
    Consume();
  } else if (go->CompareTag(Tags::EnemyDogface)) {
    SpawnImpactHere();
    // No Consume follows, so the shell can touch something else, and DestroyWarningIcon is then
    // called again for the same object.
    SpawnBlast(Explosion);
  } else if (go->CompareTag(Tags::Sliced)) {
    HitDebris(go, Explosion);
  } else if (go->CompareTag(Tags::Let)) {
    // The cast drops the fraction: 2.9 reaches the obstacle as 2.
    HitObstacle(go, Explosion, StampTex, static_cast<int>(damage));
  } else if (go->CompareTag(Tags::Water)) {
    Sink();
  } else {
    // Enemy tanks, mines and barrels too: to a shell falling from the sky all is scenery.
    HitScenery(go, Explosion, StampTex);
  }
}
