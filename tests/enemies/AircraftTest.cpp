/*
 * Flies planes built from the Fighter and Bomber templates near a player tank and checks their
 * run: when the attack starts, how many rockets or bombs appear, how they leave and when they are
 * removed. Other tests cover damage and rewards, the engine sound and the number of running
 * tweens. Most advance the engine in frames, written as multiples of 60 for whole seconds, and
 * count objects by name. Planes expected to vanish are watched through a Ref, since the raw
 * pointer is not usable afterwards.
 */
#include <gtest/gtest.h>

#include "combat/ShellControllerRPG.h"
#include "enemies/AirPlaneAiming.h"
#include "enemies/AirPlaneController.h"
#include "enemies/EnemiesFixture.h"
#include "enemies/HpControllersFlyMustang.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "settings/SettingsManager.h"

namespace enemies_test {
namespace {

// Planes of the real templates over a tank stand-in at the origin.
class AircraftTest : public EnemiesFixture {
 protected:
  void SetUp() override {
    EnemiesFixture::SetUp();
    Player({0, 0});
  }
  void TearDown() override {
    // The time scale is global; a test that pauses it would otherwise leave the next one frozen.
    bv::Time::SetTimeScale(1);
    EnemiesFixture::TearDown();
  }
  static AirPlaneController* Plane(const std::string& templ, bv::Vector2 at) {
    return Enemy(templ, at)->GetComponent<AirPlaneController>();
  }
};

TEST_F(AircraftTest, ARocketPlaneInRangeAttacksOnItsFirstFrameAndLeavesAfterItsShots) {
  AirPlaneController* plane = Plane("enemies/Fighter", {12, 15});
  bv::Ref<AirPlaneController> alive = plane;
  Frames(1);
  EXPECT_TRUE(plane->AttackStarted());
  int fired = 0;
  // Bounded at four seconds, so a plane that never finishes firing fails the assertion below
  // instead of looping forever.
  for (int i = 0; i < 60 * 4 && !plane->isFired; ++i) {
    const int before = CountNamed("Rocket");
    Frames(1);
    // Adds up the rises in the number of rockets. When one disappears the difference is negative
    // and is clamped to 0, so earlier shots stay counted.
    fired += std::max(0, CountNamed("Rocket") - before);
  }
  ASSERT_TRUE(plane->isFired);
  EXPECT_EQ(fired, plane->countFire);
  // On its way out: towards the exit far left, climbing back to altitude.
  const bv::Vector3 at = plane->transform()->position();
  Frames(30);
  EXPECT_LT(plane->transform()->position().x, at.x);
  EXPECT_GT(plane->transform()->position().y, at.y);
  // Eight seconds after the attack began it is gone.
  Frames(60 * 5);
  EXPECT_TRUE(alive);
  Frames(60 * 2);
  EXPECT_FALSE(alive);
}

// The tank stands on the ground, the bomber flies at altitude: it must still come close enough.
TEST_F(AircraftTest, ABomberFlyingOverTheTankDropsItsBombsAndLeaves) {
  // As low as the battlefields' ground goes.
  TankAiming::Instance->transform()->SetPosition({0, 3, 0});
  AirPlaneController* plane = Plane("enemies/Bomber", {40, 20});
  bv::Ref<AirPlaneController> alive = plane;
  int bombs = 0;
  // Also ends when the plane is removed, after which it must not be touched.
  for (int i = 0; i < 60 * 12 && alive; ++i) {
    const int before = CountNamed("Bomb");
    Frames(1);
    bombs += std::max(0, CountNamed("Bomb") - before);
  }
  EXPECT_EQ(bombs, 3);
  EXPECT_FALSE(alive) << "removed eight seconds after its run began";
}

TEST_F(AircraftTest, APlaneThatNeverComesCloseNeitherShootsNorIsRemoved) {
  AirPlaneController* plane = Plane("enemies/Bomber", {500, 20});
  // So slow that ten seconds cannot bring it from x 500 anywhere near the tank.
  plane->speedFlying = 0.01f;
  Frames(60 * 10);
  EXPECT_FALSE(plane->AttackStarted());
  EXPECT_FALSE(plane->gameObject()->IsDestroying());
}

TEST_F(AircraftTest, OneFacingTurnPerPlaneAndAPauseAddsNoTweens) {
  Plane("enemies/Fighter", {80, 20});
  Plane("enemies/Bomber", {120, 20});
  Frames(5);
  // Baseline taken after both planes have had a few frames to begin turning. A turn that was added
  // without replacing the previous one would raise the count.
  const int flying = bv::Tween::ActiveCount();
  Frames(120);
  EXPECT_EQ(bv::Tween::ActiveCount(), flying) << "turns replace each other";
  bv::Time::SetTimeScale(0);
  Frames(60 * 30);
  EXPECT_EQ(bv::Tween::ActiveCount(), flying);
}

TEST_F(AircraftTest, ADownedPlanePaysOnceLeavesTheEnemyCountAndFiresNoMore) {
  AirPlaneController* plane = Plane("enemies/Fighter", {12, 15});
  auto* hp = plane->GetComponent<HpControllersFlyMustang>();
  level->countEnemy = 3;
  Frames(1);
  ASSERT_TRUE(plane->AttackStarted());
  hp->Damage(hp->Hp + 1);
  // The plane is already down from the hit above; neither this damage nor the Kill may pay the
  // reward again.
  hp->Damage(50);
  hp->Kill();
  EXPECT_EQ(score->scores, hp->scoreForDeath);
  EXPECT_EQ(earned->earnedMoney, hp->earningMoneyForDeath);
  // Still the 3 set above: downing a plane does not lower the count.
  EXPECT_EQ(level->countEnemy, 3);
  EXPECT_EQ(MostAlive("Rocket", 60 * 3), 0) << "the shots scheduled went with the plane";
  EXPECT_EQ(CountNamed("Fighter"), 0);
}

TEST_F(AircraftTest, APlaneWhoseTankIsGoneHoldsFire) {
  AirPlaneController* plane = Plane("enemies/Fighter", {12, 15});
  Frames(1);
  ASSERT_TRUE(plane->AttackStarted());
  // The tank goes after the attack has begun, so this tests the firing itself and not the decision
  // to attack.
  bv::Destroy(TankAiming::Instance->gameObject());
  EXPECT_EQ(MostAlive("Rocket", 60 * 3), 0);
}

TEST_F(AircraftTest, TheEngineSoundFollowsTheSoundSetting) {
  bv::ClipLibrary clips;
  // One second of mono silence stands in for the engine clip, enough for IsPlaying to have
  // something to report on.
  clips.Add(bv::AudioClip(bv::ClipNames::PlaneEngine, 44100, 1, std::vector<int16_t>(44100)));
  kit = std::make_unique<bv::AudioKit>(std::make_unique<bv::RecordingAudioBackend>(),
                                       std::move(clips));
  // Install gets a raw pointer; the fixture's kit member keeps ownership.
  bv::AudioKit::Install(kit.get());
  auto* settings = bv::GameObject::Create("Settings")->AddComponent<SettingsManager>();
  Frames(1);
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    // Set before the plane is created, because its first frame already has to follow the setting.
    settings->sound = on;
    AirPlaneController* plane = Plane("enemies/Bomber", {400, 20});
    Frames(1);
    EXPECT_EQ(plane->engineSound->IsPlaying(), on) << "on its first frame";
    // The settings panel raises the change; the settings service flips the value first.
    EventManager::SoundEditSetting();
    // Confirms the premise of the next check: the event really flipped the value, from true to
    // false or back.
    ASSERT_EQ(settings->sound, !on);
    EXPECT_EQ(plane->engineSound->IsPlaying(), !on) << "after the setting changed";
    bv::Destroy(plane->gameObject());
    Frames(1);
  }
}

TEST_F(AircraftTest, NoShotsToFireMeansNoneAreFired) {
  AirPlaneController* plane = Plane("enemies/Fighter", {12, 15});
  // Changed before the first frame runs, so the attack starts with nothing to fire yet must still
  // end up marked as fired.
  plane->countFire = 0;
  EXPECT_EQ(MostAlive("Rocket", 60 * 3), 0);
  EXPECT_TRUE(plane->isFired);
}

TEST_F(AircraftTest, PlaneShotsAreRocketsThatFlyThroughTheirOwnPlane) {
  for (const char* templ : {"enemies/Fighter", "enemies/Bomber"}) {
    SCOPED_TRACE(templ);
    AirPlaneController* plane = Plane(templ, {0, 12});
    ASSERT_TRUE(plane->airPlaneAim);
    bv::Ref<bv::GameObject> shot = bv::Instantiate(plane->airPlaneAim->bullet, {0, 0, 0}, 0);
    ASSERT_TRUE(shot);
    EXPECT_NE(shot->GetComponent<ShellControllerRPG>(), nullptr);
    // Clears the scene for the next template. The fixture's level and tank go with it, so the
    // level is created again here and the tank after the loop.
    bv::Engine::Reset();
    level = bv::GameObject::Create("Level")->AddComponent<LevelCompleteController>();
  }
  // A bomber releasing over its own fuselage keeps flying whole.
  AirPlaneController* bomber = Plane("enemies/Bomber", {3, 12});
  Player({0, 0});
  Frames(1);
  // Fired directly, without waiting for an attack, so the shot is released right at the plane.
  bomber->airPlaneAim->Fire();
  Frames(10);
  EXPECT_FALSE(bomber->gameObject()->IsDestroying());
  EXPECT_EQ(bomber->gameObject()->tag, "airPlane");
}

TEST_F(AircraftTest, AShellInTheCockpitAndMachineGunBulletsHurtThePlane) {
  AirPlaneController* plane = Plane("enemies/Bomber", {400, 20});
  // Keeps the plane still, so the canopy position read below remains a valid target.
  plane->speedFlying = 0;
  auto* hp = plane->GetComponent<HpControllersFlyMustang>();
  // Enough to survive both hits, which keeps hp valid to the end of the test.
  hp->Hp = 1000;
  Frames(2);
  bv::GameObject* canopy = plane->transform()->Find("Canopy")->gameObject();
  const bv::Vector3 c = canopy->transform()->position();
  // Starts 3 units to the left at speed 30, so it arrives after about 0.1 s, well within the 20
  // frames. The explosion is emptied so that the loss comes from the hit itself.
  FireShell({c.x - 3, c.y}, {30, 0}, 20)->Explosion = bv::Prefab();
  Frames(20);
  // A plain hit of 20 would leave exactly 980 and fail; doubled to 40 it leaves 960.
  EXPECT_LT(hp->Hp, 1000 - 20) << "a weak spot doubles the shell's damage";
  const float before = hp->Hp;
  bv::GameObject* bullet =
      Spawn({{"template", "shells/MiniGunBullet"}, {"position", {c.x + 1, c.y - 0.1, 0}}});
  // Stopped where it was spawned, beside the canopy, so the hit does not depend on its flight.
  bullet->GetComponent<bv::Rigidbody2D>()->SetVelocity({0, 0});
  Frames(3);
  EXPECT_LT(hp->Hp, before);
}

}  // namespace
}  // namespace enemies_test
