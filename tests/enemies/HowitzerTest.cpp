/*
 * Spawns the real howitzer and mortar templates and checks how they sweep, aim, fire, take damage
 * and fall apart. Howitzer and Enemy supply the gun, and each test then adjusts its public fields,
 * runs frames and reads back rotations, shells, hit points, score and the level's enemy count.
 * Tests that loop over cases reset the engine after each one and create the level counter again,
 * since the next enemy has to be counted in a fresh scene.
 */
#include <gtest/gtest.h>

#include "combat/CriticalHpHowitzer.h"
#include "combat/ShellControllerHowitzer.h"
#include "combat/ShellControllerRPG.h"
#include "enemies/EnemiesFixture.h"
#include "enemies/EnemyAimingHowitzer.h"
#include "enemies/HowitzerAiming.h"
#include "enemies/HpControllerHowitzer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace enemies_test {
namespace {

class HowitzerTest : public EnemiesFixture {
 protected:
  void TearDown() override {
    // The time scale is global, so a test that pauses it would otherwise freeze the ones after it.
    bv::Time::SetTimeScale(1);
    EnemiesFixture::TearDown();
  }
  static HowitzerAiming* Howitzer(bv::Vector2 at = {0, 0}) {
    return Enemy("enemies/Howitzer", at)->GetComponent<HowitzerAiming>();
  }
  // A tank so large that the first probe point of any arc to the left lands on it.
  static bv::GameObject* TankInEveryArc() { return Player({-12, 2}, {20, 30}); }
};

TEST_F(HowitzerTest, WithoutTheTankInItsArcItSweepsATenthOfADegreeAFrameBetweenItsLimits) {
  Player({-500, 0});
  HowitzerAiming* gun = Howitzer();
  Frames(1);
  float last = gun->gun->transform()->rotation();
  float low = last, high = last;
  // 1800 steps of 0.1 make 180 degrees of travel, within which the barrel has to touch both
  // limits. The step size is checked at the turning points too, so a reversal may not skip or
  // double a step.
  for (int i = 0; i < 60 * 30; ++i) {
    Frames(1);
    const float now = gun->gun->transform()->rotation();
    EXPECT_NEAR(std::fabs(now - last), 0.1f, 1e-3f);
    low = std::min(low, now);
    high = std::max(high, now);
    last = now;
  }
  EXPECT_NEAR(low, gun->minAngleGun, 0.15f);
  EXPECT_NEAR(high, gun->MaxAngleGun, 0.15f);
  EXPECT_EQ(CountNamed("ArtilleryShell"), 0);
}

TEST_F(HowitzerTest, FiresAtTheTankOncePerReloadAndTheShellIgnoresItsBarrel) {
  // This box spans x from -22 to -2 and y from -13 to 17.
  TankInEveryArc();
  HowitzerAiming* gun = Howitzer();
  gun->timeReload = 1;
  std::vector<float> shots;
  bv::GameObject* parent = nullptr;
  bool artillery = true;
  for (int i = 0; i < 60 * 4; ++i) {
    bv::GameObject* before = gun->bulletsFire.Get();
    Frames(1);
    // A shot shows as bulletsFire changing to another live object. A frame where it is empty or
    // unchanged is passed over.
    if (!gun->bulletsFire || gun->bulletsFire.Get() == before) continue;
    shots.push_back(bv::Time::time());
    auto* shell = gun->bulletsFire->GetComponent<ShellControllerHowitzer>();
    artillery = artillery && shell;
    if (shell) parent = shell->shellParent.Get();
  }
  ASSERT_GE(shots.size(), 3u);
  // The small tolerance absorbs rounding in the summed frame times.
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 1.0f - 1e-3f);
  EXPECT_TRUE(artillery);
  // The shell's parent is the barrel object, not the root of the howitzer.
  EXPECT_EQ(parent, gun->gun.Get());
}

TEST_F(HowitzerTest, APausedFrameMovesNothing) {
  Player({-500, 0});
  HowitzerAiming* gun = Howitzer();
  Frames(5);
  const float rotation = gun->gun->transform()->rotation();
  const float timer = gun->timerReload;
  // Frames still run at scale 0, so both the sweep, which moves by a fixed step per frame, and the
  // reload timer must hold still.
  bv::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_FLOAT_EQ(gun->gun->transform()->rotation(), rotation);
  EXPECT_FLOAT_EQ(gun->timerReload, timer);
}

TEST_F(HowitzerTest, ABulletTemplateWithoutTheArtilleryBehaviourIsSkipped) {
  bv::Prefab::Register(
      "test/NotArtillery",
      {{"name", "NotArtillery"}, {"components", {{{"type", "Rigidbody2D"}, {"mass", 4}}}}});
  TankInEveryArc();
  HowitzerAiming* gun = Howitzer();
  gun->timeReload = 0.5f;
  gun->bullet = bv::Prefab("test/NotArtillery");
  // 120 frames are several reloads of half a second, so the gun has had repeated chances to launch
  // the unsuitable template.
  EXPECT_EQ(MostAlive("NotArtillery", 120), 0);
  EXPECT_FALSE(gun->bulletsFire);
}

TEST_F(HowitzerTest, ItsDeathPaysOnceAndItsPartsComeApartAndStay) {
  Player({-500, 0});
  HowitzerAiming* gun = Howitzer();
  Frames(1);
  HpControllerHowitzer* hp = gun->hpController.Get();
  ASSERT_EQ(level->countEnemy, 1);
  for (auto& body : hp->bodyHowitzer) ASSERT_TRUE(body->isKinematic());
  // Damage equal to the remaining hit points is enough to kill. The further hit and the Kill that
  // follow must not pay or count a second time.
  hp->Damage(hp->hp);
  hp->Damage(10);
  hp->Kill();
  EXPECT_EQ(score->scores, hp->scoreForDeath);
  EXPECT_EQ(earned->earnedMoney, hp->earningMoneyForDeath);
  EXPECT_EQ(level->countEnemy, 0);
  for (auto& body : hp->bodyHowitzer) {
    EXPECT_FALSE(body->isKinematic());
    // Not every part has a hinge. Where there is one it is switched off, so it no longer holds the
    // freed body.
    if (auto* hinge = body->GetComponent<bv::HingeJoint2D>()) {
      EXPECT_FALSE(hinge->enabled());
    }
  }
  Frames(60 * 5);
  for (auto& body : hp->bodyHowitzer) EXPECT_TRUE(body) << "the wreck stays";
}

TEST_F(HowitzerTest, ATankShellThroughItsWeakSpotDealsItsDamage) {
  Player({-500, 0});
  HowitzerAiming* gun = Howitzer();
  Frames(1);
  HpControllerHowitzer* hp = gun->hpController.Get();
  // Enough hit points to survive the hit, so the exact loss can be read: 1000 - 25 = 975.
  hp->hp = 1000;
  // Only the shield's zone counts here; the barrel and the trail have their own.
  bv::GameObject* zone = gun->transform()->Find("Carriage/Zone")->gameObject();
  // Removes only the weak spot behaviour from the other objects. The objects themselves stay in
  // place.
  for (auto* other : gun->gameObject()->GetComponentsInChildren<CriticalHpHowitzer>())
    if (other->gameObject() != zone) bv::Destroy(other);
  // Lets the removals take effect before the shell is fired.
  Frames(1);
  // Clearing the explosion leaves the direct hit as the only source of damage. At 30 units a
  // second the shell has 15 units of flight in the 30 frames below.
  FireShell({-4, 1.3f}, {30, 0}, 25)->Explosion = bv::Prefab();
  Frames(30);
  EXPECT_FLOAT_EQ(hp->hp, 1000 - 25);
}

struct KnockCase {
  const char* what;
  bool projectile;
};

TEST_F(HowitzerTest, AHardKnockTearsThePieceApartAndMarksOnlyAProjectile) {
  for (KnockCase c : {KnockCase{"ground", false}, KnockCase{"spent rocket", true}}) {
    SCOPED_TRACE(c.what);
    Player({-500, 0});
    HowitzerAiming* gun = Howitzer();
    Frames(1);
    HpControllerHowitzer* hp = gun->hpController.Get();
    json components = {{{"type", "Rigidbody2D"}, {"gravityScale", 0.0}, {"mass", 5}},
                       {{"type", "BoxCollider2D"}, {"size", {1, 1}}}};
    if (c.projectile) components.push_back({{"type", "ShellControllerRPG"}});
    bv::GameObject* rock = Spawn({{"name", "Rock"},
                                  {"tag", "Untagged"},
                                  {"position", {6, 0.3, 0}},
                                  {"components", components}});
    // A disabled ShellControllerRPG is still attached to the rock, and that alone must be enough
    // for it to be marked.
    if (c.projectile) rock->GetComponent<ShellControllerRPG>()->SetEnabled(false);
    // Without gravity the rock flies level. From x = 6 at 25 units a second it could cover about
    // 8.3 units in 20 frames, enough to reach the gun.
    rock->GetComponent<bv::Rigidbody2D>()->SetVelocity({-25, 0});
    Frames(20);
    EXPECT_TRUE(hp->isKilled);
    EXPECT_EQ(rock->tag, c.projectile ? "Sliced" : "Untagged");
    bv::Engine::Reset();
    level = bv::GameObject::Create("Level")->AddComponent<LevelCompleteController>();
  }
}

TEST_F(HowitzerTest, AMortarCrewAimsFourUnitsBelowTheTank) {
  bv::GameObject* tank = Player({-20, 0});
  auto* mortar = Enemy("enemies/Mortar", {0, 0})->GetComponent<EnemyAimingHowitzer>();
  mortar->minShotDelay = mortar->maxShotDelay = 0.1f;
  // An angle of 0 means that nothing has been drawn yet, so this stops at the first aim.
  for (int i = 0; i < 60 && mortar->angle == 0; ++i) Frames(1);
  ASSERT_NE(mortar->angle, 0);
  // The solved speed reaches (tank.x, tank.y - 4) at the drawn elevation.
  const bv::Vector3 own = mortar->transform()->position();
  // With the tank at (-20, 0) the aim point is (-20, -4).
  const float a = tank->transform()->position().x, b = tank->transform()->position().y - 4;
  const float e = mortar->angle * 0.017453292f;
  const float vx = mortar->power * std::cos(e), vy = mortar->power * std::sin(e);
  // The horizontal leg gives the flight time, and the height at that moment under a gravity of
  // 9.81 must match the aim point.
  const float t = (a - own.x) / vx;
  EXPECT_NEAR(own.y + vy * t - 0.5f * 9.81f * t * t, b, 0.05f);
}

struct MortarCase {
  bool killed;
  bool fires;
};

TEST_F(HowitzerTest, AKilledMortarFiresNothingInTheNextTwentySeconds) {
  // The living mortar is the control: it shows that twenty seconds are long enough for a shot,
  // which gives the zero for the killed one its meaning.
  for (MortarCase c : {MortarCase{false, true}, MortarCase{true, false}}) {
    SCOPED_TRACE(c.killed);
    Player({-20, 0});
    auto* mortar = Enemy("enemies/Mortar", {0, 0})->GetComponent<EnemyAimingHowitzer>();
    Frames(1);
    if (c.killed) mortar->hpController->Kill();
    EXPECT_EQ(MostAlive("ArtilleryShell", 60 * 20) > 0, c.fires);
    bv::Engine::Reset();
    level = bv::GameObject::Create("Level")->AddComponent<LevelCompleteController>();
  }
}

TEST_F(HowitzerTest, AMortarWithNoFlightToSolveLaunchesNothing) {
  // The aim point is (0, -4) and the mortar stands at (0, 4), so the horizontal distance is 0 and
  // power must stay at 0.
  Player({0, 0});
  auto* mortar = Enemy("enemies/Mortar", {0, 4})->GetComponent<EnemyAimingHowitzer>();
  mortar->minShotDelay = mortar->maxShotDelay = 0.1f;
  // Straight below its aim point: no horizontal way to go.
  EXPECT_EQ(MostAlive("ArtilleryShell", 60 * 5), 0);
  EXPECT_EQ(mortar->power, 0);
}

}  // namespace
}  // namespace enemies_test
