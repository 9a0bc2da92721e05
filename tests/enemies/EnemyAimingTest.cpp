/*
 * Runs EnemyAiming frame by frame against a gunner and a player tank built from JSON, and checks
 * when it starts a cycle, which elevations it draws, how the gun turns and when a shell is let go.
 * SetUp registers the shell template under the name that Gunner hands to the behaviour, so the
 * template is there before a gunner can fire. The tests notice a new aim by a change in the
 * gunner's angle and notice shots by finding the spawned shells by object name.
 */
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "combat/ShellController.h"
#include "enemies/AimTipsEnemyTank.h"
#include "enemies/EnemyAiming.h"
#include "levels/GameFixture.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/TankAiming.h"

namespace bv::test {
namespace {

using nlohmann::json;

// One gunner on the right, the player's tank to its left on the same level, no ground: the
// gunner's sight is the only thing its probe can find unless a test adds more.
class EnemyAimingTest : public GameFixture {
 protected:
  // Used both as the gunner's visibleDistance and by the range test, so the boundary cases move
  // with it.
  static constexpr int kRange = 30;

  void SetUp() override {
    GameFixture::SetUp();
    // RepairTank is static and outlives a test's objects, so it is emptied before and after each
    // test.
    TankAiming::RepairTank.Clear();
    Prefab::Register("test/EnemyShell",
                     {{"name", "EnemyShell"},
                      {"components",
                       {{{"type", "Rigidbody2D"}, {"mass", 4}},
                        {{"type", "CircleCollider2D"}, {"radius", 0.15}, {"isTrigger", true}},
                        {{"type", "ShellController"}, {"damage", 10}}}}});
  }
  void TearDown() override {
    TankAiming::RepairTank.Clear();
    GameFixture::TearDown();
  }

  // The gunner is spawned without a position, so x alone sets the distance between the two tanks.
  static GameObject* Player(float x) {
    return Spawn({{"name", "PlayerTank"},
                  {"tag", "Player"},
                  {"position", {x, 0, 0}},
                  {"components",
                   {{{"type", "BoxCollider2D"}, {"size", {4, 1.5}}}, {{"type", "TankAiming"}}}}});
  }

  // The muzzle sits inside the hull, as a short barrel's does.
  static EnemyAiming* Gunner(bool sight = true) {
    // The muzzle is a child of the gun, so it rests at (-0.5 - 1, 0.4) = (-1.5, 0.4), within a
    // hull that reaches 2 to each side and 0.75 up.
    json children = json::array();
    children.push_back(
        {{"name", "Gun"},
         {"id", "gun"},
         {"position", {-0.5, 0.4, 0}},
         {"children",
          json::array({{{"name", "Muzzle"}, {"id", "muzzle"}, {"position", {-1, 0, 0}}}})}});
    // The sight circle is centred on the resting muzzle at (-1.5, 0.4). Leaving it out gives the
    // probe nothing to find.
    if (sight) {
      children.push_back(
          {{"name", "Sight"},
           {"layer", "EnemySight"},
           {"position", {-1.5, 0.4, 0}},
           {"components", {{{"type", "CircleCollider2D"}, {"radius", 4}, {"isTrigger", true}}}}});
    }
    // "#gun" and "#muzzle" refer to the ids of the children above. Equal minimum and maximum
    // delays leave no chance in the time between shots.
    GameObject* go = Spawn({{"name", "Enemy"},
                            {"tag", "TankEnemy"},
                            {"components",
                             {{{"type", "BoxCollider2D"}, {"size", {4, 1.5}}},
                              {{"type", "EnemyAiming"},
                               {"R_arm", "#gun"},
                               {"pointStart", "#muzzle"},
                               {"bullet", "test/EnemyShell"},
                               {"minShotDelay", 0.2},
                               {"maxShotDelay", 0.2},
                               {"attack", 200},
                               {"visibleDistance", kRange}}}},
                            {"children", children}});
    return go->GetComponent<EnemyAiming>();
  }

  static std::vector<ShellController*> Shells() {
    std::vector<ShellController*> out;
    for (GameObject* go : FindAll("EnemyShell"))
      if (auto* s = go->GetComponent<ShellController>()) out.push_back(s);
    return out;
  }
};

struct RangeCase {
  float distance;
  bool aims;
};

TEST_F(EnemyAimingTest, StartsACycleOnlyWithThePlayerWithinItsVisibleDistance) {
  // The limit itself is inside: at 30 the gunner aims, at 31 it does not.
  for (RangeCase c : {RangeCase{kRange, true}, RangeCase{kRange + 1.0f, false}}) {
    SCOPED_TRACE(c.distance);
    Engine::Reset();
    Player(-c.distance);
    EnemyAiming* gunner = Gunner();
    Frames(30);
    // An angle still at 0 means no elevation was drawn, and StartShooting is then still scheduled,
    // so the gunner keeps waiting for a target.
    EXPECT_EQ(gunner->angle != 0, c.aims);
    EXPECT_EQ(gunner->IsInvoking("StartShooting"), !c.aims);
  }
}

TEST_F(EnemyAimingTest, ALevelGunnerDrawsItsElevationFromMinusThirtyToMinusFive) {
  Player(-20);
  EnemyAiming* gunner = Gunner();
  std::vector<float> seen;
  for (int frame = 0; frame < 60 * 8 && seen.size() < 5; ++frame) {
    float before = gunner->angle;
    Frames(1);
    // Only changes are recorded, so a draw equal to the one before it would go unnoticed.
    if (gunner->angle != before) seen.push_back(gunner->angle);
  }
  ASSERT_GE(seen.size(), 3u);
  for (float a : seen) {
    EXPECT_GE(a, -30.0f);
    EXPECT_LE(a, -5.0f);
  }
  // A target to the left gives a negative speed: up and to the left.
  EXPECT_LT(gunner->power, 0);
}

TEST_F(EnemyAimingTest, SwingsTheGunAndFiresAShellThatLeavesItsOwnTankBehind) {
  GameObject* player = Player(-20);
  EnemyAiming* gunner = Gunner();
  ShellController* shell = nullptr;
  // Stops on the first frame with a shell, while the angle is still the one it was fired at.
  for (int frame = 0; frame < 120 && !shell; ++frame) {
    Frames(1);
    if (!Shells().empty()) shell = Shells().front();
  }
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->shellParent.Get(), gunner->gameObject());
  const float a = gunner->angle;
  // The expected rotation is a + asin(k * sin a), with the sine taken in radians and the result
  // turned back into degrees. Adding 360 before fmod brings a negative sum into range: -12 becomes
  // 348.
  EXPECT_NEAR(
      gunner->R_arm->transform()->rotation(),
      std::fmod(a + std::asin(gunner->k * std::sin(a * 0.017453292f)) * 57.29578f + 360.0f, 360.0f),
      0.01f);
  // A Ref tests false once its object is gone, so a shell that burst early fails the assertion
  // below instead of leaving a dangling pointer.
  Ref<ShellController> flying = shell;
  Frames(20);
  // Born inside the hull, it flies on towards the player instead of bursting there.
  ASSERT_TRUE(flying);
  EXPECT_LT(flying->transform()->position().x, -3);
  EXPECT_GT(flying->GetComponent<Rigidbody2D>()->velocity().y, -20);
  (void)player;
}

TEST_F(EnemyAimingTest, WoodInFrontOfTheMuzzleHoldsTheFireButNotTheCycle) {
  Player(-20);
  // The crate covers x from -6 to 0 and y from -2 to 4, which takes in the resting muzzle.
  Spawn({{"name", "Crate"},
         {"tag", "wood"},
         {"position", {-3, 1, 0}},
         {"components", {{{"type", "BoxCollider2D"}, {"size", {6, 6}}, {"isTrigger", true}}}}});
  EnemyAiming* gunner = Gunner();
  int aims = 0;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    float before = gunner->angle;
    Frames(1);
    aims += gunner->angle != before;
  }
  EXPECT_TRUE(Shells().empty());
  EXPECT_GE(aims, 2);
}

TEST_F(EnemyAimingTest, WithNothingToFindTheProbeLetsNoShellGo) {
  Player(-20);
  Gunner(false);
  Frames(60 * 2);
  EXPECT_TRUE(Shells().empty());
  // The probe has to exist, or the lack of shells would say nothing about what it found.
  ASSERT_TRUE(AimTipsEnemyTank::instance);
  EXPECT_FALSE(AimTipsEnemyTank::instance->IsVisibleTank());
}

TEST_F(EnemyAimingTest, AfterARepairTheGunnerAimsAtTheNewTank) {
  GameObject* first = Player(-20);
  EnemyAiming* gunner = Gunner();
  Frames(1);
  EXPECT_EQ(gunner->target.Get(), first);
  // A frame runs between the removal and the new tank, so the gunner spends it without a player.
  Engine::Destroy(first);
  Frames(1);
  GameObject* second = Player(-15);
  Frames(1);
  EXPECT_EQ(gunner->target.Get(), second);
}

}  // namespace
}  // namespace bv::test
