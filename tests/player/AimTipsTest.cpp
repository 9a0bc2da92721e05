/*
 * Compares the dotted shot preview with real flight, and checks the probe that tells whether a
 * shot would reach the player's tank. The flight tests copy the dot positions while the finger is
 * still down, lift it to launch, then compare each copied dot with the shell's recorded position
 * at that dot's time. Two recorder components supply those positions, one riding on the shell and
 * one watching the tank from a separate object. Copying has to come before the release, because
 * launching hides the dots. The remaining tests cover when dots are cut, hidden, left alone or
 * drawn again.
 */
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "player/AimTips1.h"
#include "player/BattleFixture.h"

namespace player_test {

// Writes down a body's position at every physics step, before the world steps.
class FlightRecorder : public bv::Behaviour {
 public:
  std::vector<bv::Vector2> steps;
  void FixedUpdate() override { steps.push_back(transform()->position()); }
};
// Registration lets the prefab JSON below name the recorder by its type string.
BV_COMPONENT(FlightRecorder);

// Follows whatever shell the player launched last, at every physics step.
class LaunchRecorder : public bv::Behaviour {
 public:
  std::vector<bv::Vector2> steps;
  void FixedUpdate() override {
    TankAiming* aiming = TankAiming::Instance.Get();
    // Nothing is stored until a shell exists, so index 0 is the first physics step after the
    // launch. A second launch would append to the same list, so one recorder serves one shot.
    if (aiming && aiming->bulletInstance)
      steps.push_back(aiming->bulletInstance->transform()->position());
  }
};
BV_COMPONENT(LaunchRecorder);

namespace {

class AimTipsTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Stock has to be stored before BuildBattle, which builds the shell slots from it.
    Stock({{1, 10}});
    UseScheme(Settings::screenSwipe);
    SetAccuracy(100);  // no spread: the shell flies exactly the previewed shot
  }
  AimTips* tips() const { return AimTips::instance.Get(); }
  std::vector<bv::GameObject*> VisibleDots() const {
    std::vector<bv::GameObject*> out;
    // An index into the result matches the index in trajectoryPoints only while the hidden dots
    // are all at the tail.
    for (auto& d : tips()->trajectoryPoints)
      if (d->activeSelf()) out.push_back(d.Get());
    return out;
  }
  // The recorded position at time t after the launch, between the nearest steps.
  static bv::Vector2 At(const std::vector<bv::Vector2>& steps, float t) {
    // For t = 0.15 and a step of 0.02, k is 7.5, so the result lies halfway between steps 7 and 8.
    // A time past the end of the recording gives the last position, so tests first assert that
    // enough steps exist; steps must not be empty.
    float k = t / kStep;
    size_t i = static_cast<size_t>(k);
    if (i + 1 >= steps.size()) return steps.back();
    float f = k - static_cast<float>(i);
    return steps[i] + (steps[i + 1] - steps[i]) * f;
  }
};

TEST_F(AimTipsTest, DotsMarkThePathTheShellThenFlies) {
  BuildBattle();
  WaitReload();
  // The finger stays down, since lifting it would fire and hide the dots.
  Swipe(1, {{400, 300}, {330, 240}}, false);
  auto dots = VisibleDots();
  ASSERT_EQ(dots.size(), 10u);
  const bv::Vector3 muzzle = aiming()->pointStart->transform()->position();
  EXPECT_EQ(tips()->start_pos, muzzle);
  std::vector<bv::Vector3> preview;
  for (auto* d : dots) preview.push_back(d->transform()->position());

  // The shell's recorder starts with the shell's first physics step.
  bv::Prefab::Register("test/Shell", [] {
    // Registered again under the same name after the tank is built, in time for the launch. The
    // fixture's SetUp puts the plain shell back for the next test.
    json j = ShellJson();
    j["components"].push_back({{"type", "FlightRecorder"}});
    return j;
  }());
  bv::Input::InjectTouch(1, {330, 240}, bv::TouchPhase::Ended);
  Frames(1);
  ASSERT_EQ(Shells().size(), 1u);
  EXPECT_TRUE(VisibleDots().empty());
  auto* recorder = Shells().front()->GetComponent<FlightRecorder>();
  // Fifty frames at 60 per second last about 0.83 s, or some 41 physics steps, well past the last
  // dot.
  Frames(50);
  ASSERT_GT(recorder->steps.size(), 40u);
  EXPECT_EQ(recorder->steps.front(), bv::Vector2(muzzle));
  for (size_t i = 0; i < preview.size(); ++i) {
    // Dot i marks the shell 0.1 s after the launch plus 0.05 s per dot, so dot 0 falls on step 5
    // and dot 9, at 0.55 s, on step 27.5.
    float t = 0.1f + 0.05f * static_cast<float>(i);
    bv::Vector2 flown = At(recorder->steps, t);
    EXPECT_NEAR(flown.x, preview[i].x, 0.1f) << "dot " << i;
    EXPECT_NEAR(flown.y, preview[i].y, 0.1f) << "dot " << i;
    EXPECT_EQ(preview[i].z, 2);
  }
}

// The equipped tank and its real shell: the shell's mass over the step is the divisor.
TEST_F(AimTipsTest, RealShellFromTheEquippedTankFliesThePreviewedPath) {
  // Must be set before BuildBattle, which picks the tank by it.
  tankTemplate = "tanks/Tank1";
  BuildBattle();
  WaitReload();
  Swipe(1, {{400, 300}, {330, 250}}, false);
  auto dots = VisibleDots();
  ASSERT_GE(dots.size(), 8u);
  std::vector<bv::Vector3> preview;
  for (auto* d : dots) preview.push_back(d->transform()->position());
  // Spawned before the release so that it catches the shell's first step; starting later would
  // shift every time looked up below.
  auto* recorder = Spawn({{"name", "Recorder"}, {"components", {{{"type", "LaunchRecorder"}}}}})
                       ->GetComponent<LaunchRecorder>();
  bv::Input::InjectTouch(1, {330, 250}, bv::TouchPhase::Ended);
  Frames(1);
  ASSERT_TRUE(aiming()->bulletInstance);
  // A divisor of 20 with a step of 0.02 calls for a mass of 0.4. Another mass would gain another
  // speed from the same force and leave the previewed path.
  EXPECT_NEAR(aiming()->bulletInstance->GetComponent<bv::Rigidbody2D>()->mass() / kStep,
              kCalibrateAim, 1e-3);
  Frames(40);
  ASSERT_GT(recorder->steps.size(), 30u);
  for (size_t i = 0; i < preview.size(); ++i) {
    bv::Vector2 flown = At(recorder->steps, 0.1f + 0.05f * static_cast<float>(i));
    EXPECT_NEAR(flown.x, preview[i].x, 0.1f) << "dot " << i;
    EXPECT_NEAR(flown.y, preview[i].y, 0.1f) << "dot " << i;
  }
}

TEST_F(AimTipsTest, PathIsCutBeforeTheFirstPointInsideSomething) {
  BuildBattle();
  // Centred on x = 12 and 1 wide, the wall fills 11.5 to 12.5, the limits checked below.
  Spawn(Box("Wall", {12, 5, 0}, {1, 30}));
  Frames(1);
  // There is no wait for the reload here: the preview shows even while the gun cannot fire yet.
  Swipe(1, {{400, 300}, {300, 280}}, false);
  auto dots = VisibleDots();
  ASSERT_FALSE(dots.empty());
  ASSERT_LT(dots.size(), 10u);
  for (auto* d : dots) EXPECT_LT(d->transform()->position().x, 11.5f);
  // The first hidden dot is the one inside the wall.
  bv::Vector3 cut = tips()->trajectoryPoints[dots.size()]->transform()->position();
  // The visible dots come first, so their count is the index of the first hidden one, and that dot
  // has still been moved to its place on the path. Asserting fewer than ten visible dots keeps the
  // index in range.
  EXPECT_GT(cut.x, 11.5f);
  EXPECT_LT(cut.x, 12.5f);
}

TEST_F(AimTipsTest, UnchangedDirectionDoesNotRedrawAfterAShot) {
  BuildBattle();
  // Held still: recoil would tilt the gun and change the direction by itself.
  tank->GetComponent<bv::Rigidbody2D>()->SetBodyType(bv::RigidbodyType2D::Kinematic);
  WaitReload();
  Swipe(1, {{400, 300}, {330, 240}});
  EXPECT_TRUE(VisibleDots().empty());
  EXPECT_FALSE(tips()->is_TrajectoryPoints_active);
  WaitReload();
  // The drag is again 70 left and 60 down, so the direction is unchanged. Ten more pixels to the
  // left are enough to bring the dots back below.
  Swipe(1, {{400, 300}, {330, 240}}, false);
  EXPECT_TRUE(VisibleDots().empty()) << "the same direction again";
  bv::Input::InjectTouch(1, {320, 240}, bv::TouchPhase::Moved);
  Frames(1);
  EXPECT_FALSE(VisibleDots().empty());
}

TEST_F(AimTipsTest, AimSettingOffShowsNoDots) {
  SettingsManager::Instance->aim = false;
  BuildBattle();
  Swipe(1, {{400, 300}, {330, 240}}, false);
  EXPECT_TRUE(VisibleDots().empty());
  // Rotating and ShowAimingTip are also called directly, so the result does not rest on the swipe
  // having reached them.
  aiming()->Rotating();
  tips()->ShowAimingTip({}, 0, {0.3f, 0.9f}, {0, 3, 0}, {100, 300, 0});
  EXPECT_TRUE(VisibleDots().empty());
}

TEST_F(AimTipsTest, JoystickPreviewFollowsTheStick) {
  UseScheme(Settings::joistick);
  BuildBattle();
  bv::Input::InjectTouch(1, {200, 200}, bv::TouchPhase::Began);
  Frames(1);
  bv::Input::InjectTouch(1, {260, 240}, bv::TouchPhase::Moved);
  Frames(1);
  // The direction changes while the stick is held, and all ten dots must still be shown.
  bv::Input::InjectTouch(1, {250, 260}, bv::TouchPhase::Moved);
  Frames(2);
  EXPECT_EQ(VisibleDots().size(), 10u);
  bv::Input::InjectTouch(1, {250, 260}, bv::TouchPhase::Ended);
  Frames(1);
  EXPECT_TRUE(VisibleDots().empty());
}

TEST_F(AimTipsTest, DotsFadeAlongThePath) {
  BuildBattle();
  auto& dots = tips()->trajectoryPoints;
  ASSERT_EQ(dots.size(), 10u);
  float first = dots.front()->GetComponent<bv::SpriteRenderer>()->color.a;
  float last = dots.back()->GetComponent<bv::SpriteRenderer>()->color.a;
  // Alpha has to fall along the path without reaching zero, or the last dot would be active yet
  // invisible.
  EXPECT_GT(first, last);
  EXPECT_GT(last, 0);
}

// The howitzer's probe: true only when the first collider met is the player's tank.
struct ProbeCase {
  const char* name;
  bool wallFirst;
  bool expectTank;
};

// Inherits the setup of AimTipsTest and runs once per ProbeCase.
class ProbeTest : public AimTipsTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeTest, ProbeReportsThePlayerTankOnlyWhenItIsMetFirst) {
  BuildBattle();
  // The wall covers x from -11.5 to -8.5 and y from -10 to 20, right across a path that runs from
  // x = -20 to 0.
  if (GetParam().wallFirst) Spawn(Box("Wall", {-10, 5, 0}, {3, 30}));
  auto* probe = Spawn({{"name", "Probe"}, {"components", {{{"type", "AimTips1"}}}}})
                    ->GetComponent<AimTips1>();
  Frames(1);
  // From the left, a shot whose path drops onto the tank at the origin.
  bv::Vector3 from{-20, 6, 0};
  float t = 0.1f + 0.05f * 9;
  // Solves for the velocity that leads from (-20, 6) to (0, 2) in 0.55 s under gravity of 9.81:
  // about 36.4 across and -4.6 up. The gravity term makes up for the 1.48 units lost in falling.
  bv::Vector2 v{20 / t, (2 - 6 + 0.5f * 9.81f * t * t) / t};
  probe->ShowAimingTip({}, 0, v.normalized(), from, bv::Vector3(v * 200));
  EXPECT_EQ(probe->IsVisibleTank(), GetParam().expectTank);
  if (GetParam().expectTank) {
    EXPECT_NEAR(probe->hitPosition.x, tank->transform()->position().x, 1e-4);
  }
}

// The two cases differ only in the wall, so the same shot has to give both answers. The lambda
// puts the case name into the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Probe, ProbeTest,
                         ::testing::Values(ProbeCase{"ClearShot", false, true},
                                           ProbeCase{"WallInTheWay", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace player_test
