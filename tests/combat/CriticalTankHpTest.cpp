/*
 * Hands one projectile to a player's and an enemy's zone by calling OnTriggerEnter2D directly,
 * with no physics step, and compares the damage each tank has gathered. Projectiles differ only in
 * the damage-carrying component on their object, so that component decides how a zone reacts. The
 * two sides are not alike: the enemy's zone takes nothing from rifle bullets and rockets, and
 * neither zone takes anything from the mini-gun.
 */
#include "combat/CombatFixture.h"
#include "combat/CriticalTankHp.h"
#include "combat/CriticalTankHpEnemy.h"
#include "combat/Hp_Controller.h"
#include "combat/Hp_Controller_Enemy.h"
#include "combat/MiniGunShellController.h"
#include "combat/ShellControllerEnemy.h"
#include "combat/ShellControllerHowitzer.h"
#include "combat/ShellControllerRPG.h"
#include "platform/physics/CircleCollider2D.h"

namespace combat_test {
namespace {

enum class Projectile { TankShell, HowitzerShell, RifleBullet, Rocket, MiniGunBullet };

// A zero in player or enemy means that the zone ignores this projectile.
struct ZoneCase {
  Projectile projectile;
  float damage;
  float player;  // dealt by a player's zone with factor 2
  float enemy;   // dealt by an enemy's zone with factor 2
};
inline void PrintTo(const ZoneCase& c, std::ostream* os) {
  *os << "kind " << static_cast<int>(c.projectile) << " damage " << c.damage;
}

class CriticalTankHpTest : public CombatFixture, public ::testing::WithParamInterface<ZoneCase> {
 protected:
  // A projectile sitting in the zone: its collider is what the zone is told about.
  static bv::Collider2D* Make(Projectile kind, float damage) {
    bv::GameObject* go = bv::GameObject::Create("Projectile");
    auto* collider = go->AddComponent<bv::CircleCollider2D>();
    collider->SetIsTrigger(true);
    switch (kind) {
      case Projectile::TankShell:
        go->AddComponent<ShellController>()->damage = damage;
        break;
      case Projectile::HowitzerShell:
        go->AddComponent<ShellControllerHowitzer>()->damage = damage;
        break;
      case Projectile::RifleBullet:
        // Damage is an int here, as it is for the mini-gun, so a fraction in a row would be cut
        // off.
        go->AddComponent<ShellControllerEnemy>()->damage = static_cast<int>(damage);
        break;
      case Projectile::Rocket:
        go->AddComponent<ShellControllerRPG>()->damage = damage;
        break;
      case Projectile::MiniGunBullet:
        go->AddComponent<MiniGunShellController>()->damage = static_cast<int>(damage);
        break;
    }
    return collider;
  }
};

TEST_P(CriticalTankHpTest, DealsTheFactorTimesTheProjectilesDamage) {
  const ZoneCase& c = GetParam();
  // Hides the fixture's tanks member, which is the service and is not needed here.
  bv::GameObject* tanks = bv::GameObject::Create("Tanks");
  auto* player = tanks->AddComponent<Hp_Controller>();
  player->hp = 150;
  auto* enemy = tanks->AddComponent<Hp_Controller_Enemy>();
  enemy->hp = 150;
  auto* playerZone = bv::GameObject::Create("PlayerZone")->AddComponent<CriticalTankHp>();
  playerZone->hp_controll = player;
  playerZone->multiplyDamage = 2;
  auto* enemyZone = bv::GameObject::Create("EnemyZone")->AddComponent<CriticalTankHpEnemy>();
  enemyZone->hp_controll = enemy;
  enemyZone->multiplyDamage = 2;

  bv::Collider2D* projectile = Make(c.projectile, c.damage);
  playerZone->OnTriggerEnter2D(projectile);
  enemyZone->OnTriggerEnter2D(projectile);
  // The gathered damage is compared, not hp, so the 150 set above does not enter into the expected
  // numbers.
  EXPECT_FLOAT_EQ(player->allDamage, c.player);
  EXPECT_FLOAT_EQ(enemy->allDamage, c.enemy);
}

// With factor 2 a shell deals 10 x 2 = 20 and a rocket 3 x 2 = 6. A rifle bullet deals 0.4, a
// fifth of the plain product 1 x 2.
INSTANTIATE_TEST_SUITE_P(Projectiles, CriticalTankHpTest,
                         ::testing::Values(ZoneCase{Projectile::TankShell, 10, 20, 20},
                                           ZoneCase{Projectile::HowitzerShell, 10, 20, 20},
                                           ZoneCase{Projectile::RifleBullet, 1, 0.4f, 0},
                                           ZoneCase{Projectile::Rocket, 3, 6, 0},
                                           ZoneCase{Projectile::MiniGunBullet, 1, 0, 0}));

}  // namespace
}  // namespace combat_test
