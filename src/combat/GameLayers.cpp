#include "combat/GameLayers.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace {
// Before any scene or template is read.
const bool registered = (GameLayers::RegisterNames(), true);

// Changing the matrix refilters every fixture in the world, so only pairs not yet set.
void Ignore(int a, int b) {
  if (!bv::Physics2D::GetIgnoreLayerCollision(a, b)) bv::Physics2D::IgnoreLayerCollision(a, b);
}
}  // namespace

void GameLayers::RegisterNames() {
  bv::Layers::SetName(Track, "Track");
  bv::Layers::SetName(Player, "Player");
  bv::Layers::SetName(PlayerShell, "PlayerShell");
  bv::Layers::SetName(EnemyShell, "EnemyShell");
  bv::Layers::SetName(Explosion, "Explosion");
  bv::Layers::SetName(LevelHelper, "LevelHelper");
}

bool GameLayers::IsLevelHelper(const bv::GameObject* go) { return go->layer == LevelHelper; }

bool GameLayers::IsDestructibleGround(const bv::GameObject* go) {
  for (const bv::Collider2D* c : go->GetComponents<bv::Collider2D>())
    if (c->AnswersPointTest()) return true;
  return false;
}

void GameLayers::Apply() {
  (void)registered;
  // A fresh shell starts inside the gun of the tank that fired it.
  Ignore(PlayerShell, Player);
  // Shells pass each other; a shell that met its own blast would explode again and again.
  for (int a : {PlayerShell, EnemyShell}) {
    for (int b : {PlayerShell, EnemyShell, Explosion}) Ignore(a, b);
  }
  Ignore(Explosion, Explosion);
}
