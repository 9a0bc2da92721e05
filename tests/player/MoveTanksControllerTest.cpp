/*
 * Builds a battle, feeds the tank's drive controller touches, keys, static button flags or direct
 * calls, and checks what comes out: wheel locks, effector forces, motor power, sounds and distance
 * travelled. The controller is a singleton reached through move(), and the fixture supplies the
 * tank and the frame stepping. Tank template, power, armour and sound settings are put in place
 * before BuildBattle(), while wheel spin and pause are set on the running battle. Static flags and
 * the time scale outlive a test body, so the tests that change them put them back.
 */
#include "levels/PauseController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/AreaEffector2D.h"
#include "platform/ui/RectTransform.h"
#include "player/BattleFixture.h"

namespace player_test {
namespace {

class MoveTanksControllerTest : public BattleFixture {
 protected:
  // Looks the singleton up on each call, so no test keeps a pointer from before BuildBattle().
  MoveTanksController* move() const { return MoveTanksController::Instance.Get(); }
  // The lookup is not checked for null, so the name must be a child of the tank that carries an
  // effector. Driving right gives area2 a positive force and area1 a negative one.
  bv::AreaEffector2D* Effector(const char* area) const {
    return tank->transform()->Find(area)->gameObject()->GetComponent<bv::AreaEffector2D>();
  }
  bv::Rigidbody2D* WheelBody(int i) const {
    return move()->Wheel[i]->GetComponent<bv::Rigidbody2D>();
  }
  bv::Vector2 ButtonCentre(const char* name) const {
    bv::GameObject* go = bv::GameObject::Find(name);
    return go->GetComponent<bv::RectTransform>()->ScreenCentre();
  }
  float TankX() const { return tank->transform()->position().x; }
};

TEST_F(MoveTanksControllerTest, StandingTankHasLockedWheelsNoPushAndTheIdleLoop) {
  BuildBattle();
  Frames(30);
  EXPECT_FALSE(move()->PressButton());
  EXPECT_TRUE(WheelBody(0)->freezeRotation());
  EXPECT_EQ(Effector("area1")->forceVariation(), 0);
  EXPECT_TRUE(move()->engineIdle->IsPlaying() || move()->engineIdle->clip == "engine_idle");
  // power 160 - armor 100 / 5
  EXPECT_FLOAT_EQ(move()->startpowerMotorTank, 140);
}

// The full cycle of one touch: press, hold, release. The wheels must unlock while it is held and
// lock again within two frames of the lift.
TEST_F(MoveTanksControllerTest, HoldingTheRightButtonDrivesRightAndLettingGoStops) {
  BuildBattle();
  Frames(30);
  const float x0 = TankX();
  bv::Vector2 right = ButtonCentre("Right");
  bv::Input::InjectTouch(3, right, bv::TouchPhase::Began);
  Frames(1);
  // The touch is injected again before each frame, so the finger counts as resting on the button
  // for all 120 frames.
  for (int i = 0; i < 120; ++i) {
    bv::Input::InjectTouch(3, right, bv::TouchPhase::Stationary);
    Frames(1);
  }
  EXPECT_TRUE(move()->PressButton());
  EXPECT_FALSE(WheelBody(0)->freezeRotation());
  EXPECT_GT(Effector("area2")->forceVariation(), 0);
  EXPECT_LT(Effector("area1")->forceVariation(), 0);
  EXPECT_GT(TankX(), x0 + 1);
  bv::Input::InjectTouch(3, right, bv::TouchPhase::Ended);
  Frames(2);
  EXPECT_FALSE(move()->PressButton());
  EXPECT_TRUE(WheelBody(1)->freezeRotation());
  EXPECT_EQ(Effector("area2")->forceVariation(), 0);
}

// The template has to be named before BuildBattle(), which creates the tank from it. The count of
// four wheels is asserted first, so the test cannot pass on the default two-wheeled tank.
TEST_F(MoveTanksControllerTest, EquippedTankDrivesBothWaysOnItsOwnWheels) {
  tankTemplate = "tanks/Tank1";
  BuildBattle();
  Frames(90);  // dropped in from above: let it settle
  ASSERT_EQ(move()->Wheel.size(), 4u);
  const float x0 = TankX();
  bv::Input::InjectKey(bv::KeyCode::RightArrow, true);
  Frames(120);
  bv::Input::InjectKey(bv::KeyCode::RightArrow, false);
  Frames(30);
  // Measured after 30 frames without a key, so the way back is compared with where the tank ended
  // up and not with its starting point.
  const float x1 = TankX();
  EXPECT_GT(x1, x0 + 1);
  bv::Input::InjectKey(bv::KeyCode::LeftArrow, true);
  Frames(150);
  bv::Input::InjectKey(bv::KeyCode::LeftArrow, false);
  Frames(2);
  EXPECT_LT(TankX(), x1 - 1);
}

struct KeyCase {
  const char* name;
  bv::KeyCode key;
  int direction;
};

class DriveKeyTest : public MoveTanksControllerTest,
                     public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DriveKeyTest, HeldKeyDrivesTheTank) {
  BuildBattle();
  Frames(30);
  const float x0 = TankX();
  bv::Input::InjectKey(GetParam().key, true);
  Frames(120);
  // Multiplying by the direction lets one check serve both ways: a move of -3 with direction -1
  // gives 3, which passes, while a move the wrong way comes out negative.
  EXPECT_GT((TankX() - x0) * static_cast<float>(GetParam().direction), 1);
  bv::Input::InjectKey(GetParam().key, false);
  Frames(2);
  EXPECT_FALSE(move()->PressButton());
}

INSTANTIATE_TEST_SUITE_P(Keys, DriveKeyTest,
                         ::testing::Values(KeyCase{"RightArrow", bv::KeyCode::RightArrow, 1},
                                           KeyCase{"D", bv::KeyCode::D, 1},
                                           KeyCase{"LeftArrow", bv::KeyCode::LeftArrow, -1},
                                           KeyCase{"A", bv::KeyCode::A, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flags are set directly, without touches, and right wins when both are true. They are static,
// so leaving them set would make the tank of a later test drive.
TEST_F(MoveTanksControllerTest, BothButtonsHeldDriveRight) {
  BuildBattle();
  ButtonMoveController::left = ButtonMoveController::right = true;
  Frames(1);
  EXPECT_GT(Effector("area2")->forceVariation(), 0);
  ButtonMoveController::left = ButtonMoveController::right = false;
}

struct ArmorCase {
  int power, armor;
  float expected;
};

class EnginePowerTest : public MoveTanksControllerTest,
                        public ::testing::WithParamInterface<ArmorCase> {};

// Both values are written before BuildBattle(), and the current power must start out equal to the
// starting power.
TEST_P(EnginePowerTest, ArmourCostsWholeStepsOfPower) {
  TanksManagers::Instance->tankCharacteristics.power = GetParam().power;
  TanksManagers::Instance->tankCharacteristics.armor = GetParam().armor;
  BuildBattle();
  EXPECT_FLOAT_EQ(move()->startpowerMotorTank, GetParam().expected);
  EXPECT_FLOAT_EQ(move()->powerMotorTank, GetParam().expected);
}

// Armour is divided by 5 as an integer, cutting towards zero. 23 costs 4 and leaves 96, 4 costs
// nothing, 5 costs 1, and -7 gives -1, which raises 10 to 11.
INSTANTIATE_TEST_SUITE_P(Armour, EnginePowerTest,
                         ::testing::Values(ArmorCase{100, 23, 96}, ArmorCase{100, 4, 100},
                                           ArmorCase{100, 5, 99}, ArmorCase{10, -7, 11}));

// The governor runs once per wheel: slow wheels add 10 each, fast ones take 10, a wheel in
// the band resets the power, the earlier wheels' steps included.
struct GovernorCase {
  const char* name;
  bool left;
  float w0, w1;
  float expected;  // from 140
  int exact = 0;   // 1: the minimum threshold is the wheels' spin, 2: the maximum is
};

class GovernorTest : public MoveTanksControllerTest,
                     public ::testing::WithParamInterface<GovernorCase> {};

TEST_P(GovernorTest, OneCallSteersThePowerByTheWheelsSpin) {
  const GovernorCase& c = GetParam();
  BuildBattle();
  bv::Time::SetTimeScale(0);  // keep the wheels spinning as set
  for (int i = 0; i < 2; ++i) {
    // A standing tank has its wheels' rotation frozen, so the lock must come off before a spin can
    // be set.
    WheelBody(i)->SetConstraints(bv::RigidbodyConstraints2D::None);
    WheelBody(i)->SetAngularVelocity(i == 0 ? c.w0 : c.w1);
  }
  // Thresholds met exactly, as the body reports the spin back.
  if (c.exact == 1) move()->minimumEngineSpeed = WheelBody(0)->angularVelocity();
  if (c.exact == 2) move()->maximumEngineSpeed = WheelBody(0)->angularVelocity();
  if (c.left) {
    move()->Left();
  } else {
    move()->Right();
  }
  EXPECT_FLOAT_EQ(move()->powerMotorTank, c.expected);
  bv::Time::SetTimeScale(1);
}

// Left expects positive spin and Right negative. Both thresholds are inclusive. In LeftBandResets
// the first wheel lifts 140 to 150 and the second puts it back to 140; in RightBandThenSlow the
// reset comes first, so the later step survives as 150.
INSTANTIATE_TEST_SUITE_P(
    Spins, GovernorTest,
    ::testing::Values(GovernorCase{"LeftBothSlow", true, 0, 0, 160},
                      GovernorCase{"LeftExactlyMinimumIsSlow", true, 30, 30, 160, 1},
                      GovernorCase{"LeftExactlyMaximumIsFast", true, 2000, 2000, 120, 2},
                      GovernorCase{"LeftBandResets", true, 0, 500, 140},
                      GovernorCase{"RightBothSlow", false, 0, 0, 160},
                      GovernorCase{"RightBothFast", false, -2000, -2500, 120},
                      GovernorCase{"RightBandThenSlow", false, -500, 0, 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveTanksControllerTest, SoundOffPlaysNoEngineAndStopSilencesTheIdle) {
  SettingsManager::Instance->sound = false;
  BuildBattle();
  EXPECT_FALSE(move()->engineIdle->IsPlaying());
  move()->Right();
  EXPECT_FALSE(move()->engineDriving->IsPlaying());
  move()->Stop();
  EXPECT_FALSE(move()->engineIdle->IsPlaying());
}

// The key stays down throughout. Pause hides it, and one frame after the pause ends it counts as
// pressed without a new key event. Stop() called during a pause must still lock the wheels and
// clear the push.
TEST_F(MoveTanksControllerTest, PauseIgnoresPressesButStillStops) {
  BuildBattle();
  auto* pause = Spawn({{"name", "Pause"}, {"components", {{{"type", "PauseController"}}}}})
                    ->GetComponent<PauseController>();
  Frames(1);
  pause->isGlobalPause = true;
  bv::Input::InjectKey(bv::KeyCode::RightArrow, true);
  Frames(3);
  EXPECT_FALSE(move()->PressButton());
  pause->isGlobalPause = false;
  Frames(1);
  EXPECT_TRUE(move()->PressButton());
  pause->isGlobalPause = true;
  move()->Stop();
  EXPECT_FALSE(move()->PressButton());
  EXPECT_TRUE(WheelBody(0)->freezeRotation());
  EXPECT_EQ(Effector("area2")->forceVariation(), 0);
  bv::Input::InjectKey(bv::KeyCode::RightArrow, false);
}

TEST_F(MoveTanksControllerTest, DrivingClearsTheCameraHold) {
  BuildBattle();
  CameraController::Main()->isVisible = true;
  move()->Left();
  EXPECT_FALSE(CameraController::Main()->isVisible);
}

}  // namespace
}  // namespace player_test
