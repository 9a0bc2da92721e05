/*
 * Puts the real rifleman template through hits, death, the loss of its support and interrupted
 * aiming. Rifleman spawns the soldier and runs one frame, and Gun fetches the firing behaviour
 * that sits on the same object. The tests then set hit points or timings directly, run frames and
 * compare the soldier's state, score, money and the level's enemy count. Loops over cases reset
 * the engine and create the level counter anew for the next soldier.
 */
#include <gtest/gtest.h>

#include "combat/CriticalHp.h"
#include "enemies/EnemiesFixture.h"
#include "enemies/EnemyDogface.h"
#include "enemies/HpControllerDogface.h"
#include "platform/engine/Engine.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace enemies_test {
namespace {

// A rifleman of the real template standing with his hip at (0, 1), the player far off
// unless a test brings him closer.
class InfantryTest : public EnemiesFixture {
 protected:
  HpControllerDogface* Rifleman(bv::Vector2 at = {0, 1}) {
    bv::GameObject* go = Enemy("enemies/Rifleman", at);
    Frames(1);
    return go->GetComponent<HpControllerDogface>();
  }
  static EnemyDogface* Gun(HpControllerDogface* soldier) {
    return soldier->GetComponent<EnemyDogface>();
  }
};

TEST_F(InfantryTest, ATankShellInAZoneWithHpTwoDealsTwentyAndItsKillPaysOnceAndCounts) {
  Player({-100, 0});
  HpControllerDogface* soldier = Rifleman();
  ASSERT_NE(soldier->body->GetComponent<CriticalHp>(), nullptr);
  EXPECT_EQ(soldier->body->GetComponent<CriticalHp>()->hp, 2);
  ASSERT_EQ(level->countEnemy, 1);
  soldier->hp = 100;
  // Through the torso only, below the arms and above the hip; without its blast, so the zone
  // is all that hurts.
  FireShell({-3, 1.35f}, {30, 0})->Explosion = bv::Prefab();
  Frames(20);
  EXPECT_FLOAT_EQ(soldier->hp, 80);
  EXPECT_FALSE(soldier->IsKilled);

  // Ten is less than one hit of twenty, so the first shell kills and the second meets a dead
  // soldier.
  soldier->hp = 10;
  // Read after the first hit, so the differences below hold only what the kill paid.
  const int scoreBefore = score->scores, moneyBefore = earned->earnedMoney;
  FireShell({-3, 1.35f}, {30, 0})->Explosion = bv::Prefab();
  // Starts 0.2 further back at the same speed, so it arrives just after the first.
  FireShell({-3.2f, 1.3f}, {30, 0})->Explosion = bv::Prefab();
  Frames(20);
  EXPECT_TRUE(soldier->IsKilled);
  EXPECT_EQ(score->scores - scoreBefore, soldier->scoreForDeath);
  EXPECT_EQ(earned->earnedMoney - moneyBefore, soldier->earnedMoneyForDead);
  EXPECT_EQ(level->countEnemy, 0);
}

TEST_F(InfantryTest, OnDeathTheLimbsGoLimpAndTheRagdollFalls) {
  Player({-100, 0});
  // Placed at height 5 with no ground, so the ragdoll has room to fall.
  HpControllerDogface* soldier = Rifleman({0, 5});
  // Kinematic parts ignore gravity, which is what keeps a living soldier standing.
  for (auto& part : soldier->Enemy) ASSERT_TRUE(part->isKinematic());
  const float headBefore = soldier->head->transform()->position().y;
  Frames(30);
  EXPECT_FLOAT_EQ(soldier->head->transform()->position().y, headBefore) << "stands while alive";
  soldier->HittingEnemy(100, false);
  for (auto& part : soldier->Enemy) EXPECT_FALSE(part->isKinematic());
  Frames(30);
  EXPECT_LT(soldier->head->transform()->position().y, headBefore - 1);
  // The corpse stays.
  EXPECT_FALSE(soldier->gameObject()->IsDestroying());
}

TEST_F(InfantryTest, HitsOnADeadSoldierChangeNothing) {
  Player({-100, 0});
  HpControllerDogface* soldier = Rifleman();
  soldier->HittingEnemy(50, true);
  ASSERT_TRUE(soldier->IsKilled);
  // Whatever value the fatal hit left is the one that must stay.
  const float hp = soldier->hp;
  const int scoreBefore = score->scores;
  soldier->HittingEnemy(5, false);
  soldier->Kill(true);
  // This shell keeps its explosion, so direct damage, a repeated Kill, a zone hit and a blast are
  // all tried on the corpse.
  FireShell({-3, 1.35f}, {30, 0});
  Frames(20);
  EXPECT_FLOAT_EQ(soldier->hp, hp);
  EXPECT_EQ(score->scores, scoreBefore);
  EXPECT_EQ(level->countEnemy, 0);
}

struct SupportCase {
  const char* name;
  bool anchoredToABody;
  bool dies;
};

TEST_F(InfantryTest, ADestroyedPlatformKillsTheSoldierAndAWorldAnchoredHingeDoesNot) {
  for (SupportCase c : {SupportCase{"platform", true, true}, SupportCase{"world", false, false}}) {
    SCOPED_TRACE(c.name);
    Player({-100, 0});
    bv::GameObject* support = Box("Support", {0, -0.5f}, {3, 1});
    auto* supportBody = support->AddComponent<bv::Rigidbody2D>();
    supportBody->SetIsKinematic(true);
    HpControllerDogface* soldier = Rifleman();
    // The hinge needs a body on the soldier's side, and a kinematic one does not let him fall.
    auto* own = soldier->gameObject()->AddComponent<bv::Rigidbody2D>();
    own->SetIsKinematic(true);
    auto* hinge = soldier->gameObject()->AddComponent<bv::HingeJoint2D>();
    // A hinge left without a connected body is anchored to the world, so there is no platform for
    // it to lose.
    if (c.anchoredToABody) hinge->SetConnectedBody(supportBody);
    soldier->platform = hinge;
    Frames(5);
    ASSERT_FALSE(soldier->IsKilled);
    const int count = level->countEnemy;
    // The support goes in both cases, so the hinge's connection is the only difference between
    // them.
    bv::Destroy(support);
    Frames(5);
    EXPECT_EQ(soldier->IsKilled, c.dies);
    EXPECT_EQ(level->countEnemy, c.dies ? count - 1 : count);
    bv::Engine::Reset();
    level = bv::GameObject::Create("Level")->AddComponent<LevelCompleteController>();
  }
}

struct RangeCase {
  float offset;
  bool aims;
};

TEST_F(InfantryTest, ExactlyFireDistanceAwayIsOutOfRange) {
  // The comparison is strict: with a FireDistance of 40, for example, a tank at 40 is ignored and
  // one at 39.5 is aimed at.
  for (RangeCase c : {RangeCase{0, false}, RangeCase{-0.5f, true}}) {
    SCOPED_TRACE(c.offset);
    HpControllerDogface* soldier = Rifleman();
    EnemyDogface* gun = Gun(soldier);
    const float d = static_cast<float>(gun->FireDistance) + c.offset;
    // At the soldier's own height, so the distance is exactly d. The soldier has already run a
    // frame without a player and has to find this one later.
    Player({-d, 1});
    Frames(30);
    EXPECT_EQ(gun->isTweened, c.aims);
    bv::Engine::Reset();
    level = bv::GameObject::Create("Level")->AddComponent<LevelCompleteController>();
  }
}

// None is the control, showing that an undisturbed aim does end in a shot.
enum class Interrupt { None, KillTheSoldier, RemoveTheTank };

TEST_F(InfantryTest, ASoldierKilledOrLeftWithoutATargetWhileAimingFiresNothingMore) {
  for (Interrupt what : {Interrupt::None, Interrupt::KillTheSoldier, Interrupt::RemoveTheTank}) {
    SCOPED_TRACE(static_cast<int>(what));
    bv::GameObject* tank = Player({-10, 1});
    HpControllerDogface* soldier = Rifleman();
    EnemyDogface* gun = Gun(soldier);
    gun->fireReload = 0;
    gun->fireSpeed = 0.5f;
    gun->countFire = 10;
    // A quarter of a second, so the interruption falls after the aim has begun and before its
    // shot.
    Frames(15);
    ASSERT_TRUE(gun->isTweened) << "an aim is pending";
    if (what == Interrupt::KillTheSoldier) soldier->Kill(false);
    if (what == Interrupt::RemoveTheTank) bv::Destroy(tank);
    // Counts the bullets alive after each of the next 120 frames, so one still in flight from
    // before the interruption would show up too.
    const int shots = MostAlive("RifleBullet", 120);
    if (what == Interrupt::None)
      EXPECT_GE(shots, 1);
    else
      EXPECT_EQ(shots, 0);
    bv::Engine::Reset();
    level = bv::GameObject::Create("Level")->AddComponent<LevelCompleteController>();
  }
}

}  // namespace
}  // namespace enemies_test
