/*
 * Plays finger drags against the tank's aiming code and checks the gun angle, the launch force,
 * the shells fired and the stock left. A drag sets the angle, direction and power while the finger
 * is down, and lifting it launches a shell using those values. Control scheme, stock, attack and
 * accuracy are chosen before BuildBattle(), and tests that expect a shot call WaitReload() first.
 * Passing false to Swipe() leaves the finger down, so the aim can be inspected or the release
 * injected by hand.
 */
#include <cmath>
#include <set>

#include "combat/ShellController.h"
#include "platform/engine/Random.h"
#include "player/BattleFixture.h"

namespace player_test {
namespace {

using bv::Vector2;

class TankAimingTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Five shells of type 1 and three of type 2, which the later stock checks count down from. A
    // test needing other amounts calls Stock() again before BuildBattle().
    Stock({{1, 5}, {2, 3}});
  }
  float GunRotation() const { return aiming()->gun->transform()->rotation(); }
};

// Pulling the finger down-left aims up-right, like a slingshot.
TEST_F(TankAimingTest, SwipeAimsWithinTheGunLimitsAndReleaseLaunchesExactlyOneShell) {
  UseScheme(Settings::screenSwipe);
  BuildBattle();
  WaitReload();
  // The aim is the start minus the end: (300, 300) - (200, 200) = (100, 100), so 45 degrees. The
  // gun's own rotation is half a turn further on, 225.
  Swipe(1, {{300, 300}, {250, 250}, {200, 200}}, false);
  EXPECT_NEAR(aiming()->angle, 45, 1e-3);
  EXPECT_NEAR(GunRotation(), 225, 1e-3);
  EXPECT_TRUE(Shells().empty());
  bv::Input::InjectTouch(1, {200, 200}, bv::TouchPhase::Ended);
  Frames(1);
  ASSERT_EQ(Shells().size(), 1u);
  EXPECT_EQ(Stored(1), 4);
  EXPECT_EQ(Stored(2), 3);
  Frames(10);
  bv::Vector3 v = Shells().front()->GetComponent<bv::Rigidbody2D>()->velocity();
  EXPECT_GT(v.x, 0);
  EXPECT_GT(v.magnitude(), 10);
}

// The launcher hands the shell the selected type's damage and blast before its first frame;
// the shell then adds the tank's attack bonus itself.
TEST_F(TankAimingTest, LaunchedShellCarriesTheSelectedTypesDamageAndBlast) {
  // Registered before the battle is built, so that the launched shell has a real ShellController
  // whose fields can be read.
  json shell = ShellJson();
  shell["components"].push_back({{"type", "ShellController"}});
  bv::Prefab::Register("test/Shell", shell);
  UseScheme(Settings::screenSwipe);
  // Type 1 is empty, which leaves type 2 as the only one with shells.
  Stock({{1, 0}, {2, 3}});
  BuildBattle();
  WaitReload();
  Swipe(1, {{400, 300}, {300, 200}}, false);
  bv::Input::InjectTouch(1, {300, 200}, bv::TouchPhase::Ended);
  Frames(1);
  ASSERT_EQ(Shells().size(), 1u);
  auto* sc = Shells().front()->GetComponent<ShellController>();
  EXPECT_FLOAT_EQ(sc->explosionRadius, 2.2f);
  // The blast radius is read straight after the launch, but the damage only after one more frame,
  // when the shell has added its bonus: 15 + 80 / 300, about 15.27.
  Frames(1);
  EXPECT_FLOAT_EQ(sc->damage, 15 + 80 / 300.0f);
}

struct LimitCase {
  const char* name;
  Vector2 end;  // the finger starts at (400, 300)
  float angle;
};

class SwipeLimitTest : public TankAimingTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SwipeLimitTest, FingerAngleIsClampedToTheGunLimits) {
  UseScheme(Settings::screenSwipe);
  BuildBattle();
  Swipe(1, {{400, 300}, GetParam().end}, false);
  EXPECT_NEAR(aiming()->angle, GetParam().angle, 1e-3);
  EXPECT_NEAR(GunRotation(), GetParam().angle + 180, 1e-3);
}

// The limits on level ground are 0 and 70. TooSteep drags (-50, 100), about 117 degrees, and is
// held at 70; Downwards drags (100, -100), or -45, and is held at 0; Backwards is 180 and also
// ends at 70.
INSTANTIATE_TEST_SUITE_P(Limits, SwipeLimitTest,
                         ::testing::Values(LimitCase{"Inside", {300, 200}, 45},
                                           LimitCase{"TooSteep", {450, 200}, 70},
                                           LimitCase{"Downwards", {300, 400}, 0},
                                           LimitCase{"Backwards", {500, 300}, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

// The swipe scheme's quirks, each from one drag of (dx, dy) pixels starting at (400, 300).
struct QuirkCase {
  const char* name;
  int attack;
  float tilt;  // the body's rotation while aiming
  Vector2 drag;
  // When false, the gun must stay put with zero force and direction, and the expected angle is not
  // looked at. The power is checked either way.
  bool turns;
  float angle;
  float power;
};

class SwipeQuirkTest : public TankAimingTest, public ::testing::WithParamInterface<QuirkCase> {};

TEST_P(SwipeQuirkTest, OneDragGivesTheExpectedAim) {
  const QuirkCase& c = GetParam();
  UseScheme(Settings::screenSwipe);
  SetAttack(c.attack);
  BuildBattle();
  if (c.tilt != 0) {
    auto* body = tank->GetComponent<bv::Rigidbody2D>();
    // A kinematic body keeps the tilt it is given, where gravity and the ground would turn a
    // dynamic one. The frame that follows lets the tilt take effect before the drag.
    body->SetBodyType(bv::RigidbodyType2D::Kinematic);
    body->SetRotation(c.tilt);
    Frames(1);
  }
  const float gunBefore = GunRotation();
  // The drag is subtracted because the finger moves opposite to the aim: (100, 100) puts its end
  // at (300, 200).
  Swipe(1, {{400, 300}, Vector2(400, 300) - c.drag}, false);
  if (!c.turns) {
    EXPECT_NEAR(GunRotation(), gunBefore, 1e-3);
    EXPECT_EQ(aiming()->force, bv::Vector3());
    EXPECT_EQ(aiming()->directionVector, bv::Vector3());
  } else {
    EXPECT_NEAR(aiming()->angle, c.angle, 1e-2);
    EXPECT_NEAR(aiming()->force.magnitude(),
                aiming()->directionVector.magnitude() * c.power * c.attack, 1e-2);
  }
  EXPECT_NEAR(aiming()->vDistance.magnitude(), c.power, 1e-4);
}

// Attack must exceed 70 for the gun to turn. Power is the drag length capped at 6, so (3, 0) gives
// 3 and (300, 120) gives 6 while keeping its angle, atan(120 / 300) = 21.8. A body tilt of 10
// moves the upper limit from 70 to 80, which holds the 84 degree drag.
INSTANTIATE_TEST_SUITE_P(
    Quirks, SwipeQuirkTest,
    ::testing::Values(
        QuirkCase{"Attack70NeverTurns", 70, 0, {100, 100}, false, 0, 6},
        QuirkCase{"Attack71Turns", 71, 0, {100, 100}, true, 45, 6},
        QuirkCase{"ShortDragGivesLessPower", 80, 0, {3, 0}, true, 0, 3},
        QuirkCase{"LongDragIsClampedToSixPixels", 80, 0, {300, 120}, true, 21.80141f, 6},
        QuirkCase{"NoseUpShiftsTheLimitsUp", 80, 10, {10, 100}, true, 80, 6},
        // 355 on the body pushes the lower limit past 180: every angle is held there.
        QuirkCase{"NoseDownHoldsTheGunAtTheShiftedLowerLimit", 80, 355, {100, 100}, true, 355, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TankAimingTest, GunSquareToItsParentKeepsThePreviousDirection) {
  UseScheme(Settings::screenSwipe);
  BuildBattle();
  Swipe(1, {{400, 300}, {300, 200}}, false);
  const bv::Vector3 before = aiming()->directionVector;
  ASSERT_NE(before, bv::Vector3());
  // Without the half-turn offset a flat aim leaves the gun at 0 to its parent: qz is 0.
  aiming()->koefGunAcc = 0;
  // Finger 1 is still down from the swipe, so this continues the same drag. Its offset is now
  // (100, 0), a flat aim. The force must stay finite and the earlier direction must be kept.
  bv::Input::InjectTouch(1, {300, 300}, bv::TouchPhase::Moved);
  Frames(1);
  EXPECT_NEAR(aiming()->gun->transform()->localRotation(), 0, 1e-4);
  EXPECT_TRUE(std::isfinite(aiming()->force.x));
  EXPECT_EQ(aiming()->directionVector, before);
}

// The spread's sign is drawn once: both components move the same way. Across shots both
// signs occur; a joystick shot that would leave towards -x is turned round, a swipe shot not.
struct SpreadCase {
  const char* name;
  Settings scheme;
};

class SpreadTest : public TankAimingTest, public ::testing::WithParamInterface<SpreadCase> {
 protected:
  // Aims near the steep limit, where the direction's x is small enough for the spread to flip it.
  void AimSteep() {
    // The schemes pull opposite ways for a steep aim: the swipe finger goes down by 200 pixels,
    // the joystick finger up by 80.
    if (GetParam().scheme == Settings::screenSwipe) {
      Swipe(1, {{400, 300}, {390, 100}}, false);
    } else {
      bv::Input::InjectTouch(1, {200, 200}, bv::TouchPhase::Began);
      Frames(1);
      bv::Input::InjectTouch(1, {215, 280}, bv::TouchPhase::Moved);
      Frames(2);
    }
  }
  // Lifts the finger at the very point where AimSteep() left it, so the release does not alter the
  // aim.
  void Release() {
    bv::Input::InjectTouch(
        1, GetParam().scheme == Settings::screenSwipe ? Vector2{390, 100} : Vector2{215, 280},
        bv::TouchPhase::Ended);
    Frames(1);
  }
};

TEST_P(SpreadTest, SpreadSignIsChosenOncePerShot) {
  const bool joystick = GetParam().scheme == Settings::joistick;
  UseScheme(GetParam().scheme);
  SetAccuracy(0);  // the widest spread, 0.2
  Stock({{1, 40}});
  BuildBattle();
  // Held still, so no recoil tilts the body and shifts the gun limits between shots.
  tank->GetComponent<bv::Rigidbody2D>()->SetBodyType(bv::RigidbodyType2D::Kinematic);
  ASSERT_NEAR(aiming()->accuracy, 0.2f, 1e-6);
  std::set<int> signs;
  bool leftward = false;
  for (int shot = 0; shot < 12; ++shot) {
    WaitReload();
    AimSteep();
    JoystickController* stick = tank->scene()->Find("Battle")->GetComponent<JoystickController>();
    // Direction and power are read before the release, from the object that owns them in each
    // scheme. The force of the shot is read after it.
    const bv::Vector3 dir = joystick ? stick->directionVector : aiming()->directionVector;
    const float power = joystick ? stick->vDistance.magnitude() : aiming()->vDistance.magnitude();
    ASSERT_GT(power, 0);
    Release();
    bv::Vector3 f = aiming()->force;
    if (f.x < 0) leftward = true;
    // The steep aim points up, so a negative y means the whole vector was turned round.
    if (joystick && f.y < 0) f = -f;  // undo the mirror to see the spread
    // Dividing by power and attack undoes the scaling, and taking away the aimed direction leaves
    // only the spread. Components of equal sign have a product of at least zero; the small
    // negative margin allows for rounding.
    bv::Vector3 spread = f / (power * aiming()->attack) - dir;
    EXPECT_GE(spread.x * spread.y, -1e-6) << "shot " << shot;
    if (spread.x != 0) signs.insert(spread.x > 0 ? 1 : -1);
  }
  EXPECT_EQ(signs.size(), 2u);
  // Swipe shots must go left at least once in the twelve, joystick shots not once.
  EXPECT_EQ(leftward, !joystick);
}

INSTANTIATE_TEST_SUITE_P(Schemes, SpreadTest,
                         ::testing::Values(SpreadCase{"Swipe", Settings::screenSwipe},
                                           SpreadCase{"Joystick", Settings::joistick}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TankAimingTest, JoystickSchemeIgnoresLeftHalfSwipes) {
  UseScheme(Settings::joistick);
  BuildBattle();
  WaitReload();
  Swipe(2, {{500, 500}, {400, 400}});
  EXPECT_EQ(aiming()->angle, 0);
  EXPECT_TRUE(Shells().empty());
}

// The drag starts as a valid aim on the left half but is lifted at x = 900 on the right, so no
// shell leaves and the stock stays at 5.
TEST_F(TankAimingTest, SwipeFingerSlidingOntoTheRightHalfLaunchesNothing) {
  UseScheme(Settings::screenSwipe);
  BuildBattle();
  WaitReload();
  Swipe(1, {{500, 300}, {400, 200}, {900, 200}});
  EXPECT_TRUE(Shells().empty());
  EXPECT_EQ(Stored(1), 5);
}

TEST_F(TankAimingTest, DeadTankIgnoresEveryInput) {
  UseScheme(Settings::screenSwipe);
  BuildBattle();
  WaitReload();
  // Set after the reload wait, so a gun that is still loading cannot be the reason nothing fires.
  aiming()->isDead = true;
  Swipe(1, {{400, 300}, {300, 200}});
  EXPECT_TRUE(Shells().empty());
  EXPECT_EQ(aiming()->angle, 0);
}

TEST_F(TankAimingTest, TrackHitMakesEveryWheelHeavy) {
  BuildBattle();
  aiming()->AddMassWhell();
  for (auto& w : aiming()->wheel) EXPECT_EQ(w->GetComponent<bv::Rigidbody2D>()->mass(), 20);
}

TEST_F(TankAimingTest, FirstFrameHandsTheMovementControllerItsParts) {
  int repaired = 0;
  // Subscribed before BuildBattle(), since the event is raised while the battle comes up. It must
  // arrive exactly once.
  TankAiming::RepairTank.Subscribe(this, [&] { ++repaired; });
  BuildBattle();
  EXPECT_EQ(repaired, 1);
  MoveTanksController* move = MoveTanksController::Instance.Get();
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->Tank.Get(), tank);
  EXPECT_EQ(move->Wheel.size(), 2u);
  EXPECT_EQ(move->Gun.Get(), aiming()->gun.Get());
  EXPECT_EQ(CameraController::Main()->tank.Get(), tank);
}

}  // namespace
}  // namespace player_test
