/*
 * Drives battles frame by frame and checks when the camera on CameraShell is lit. A swipe fires a
 * shell, the tests compare that camera with the shell's position and the main view's right edge,
 * and the shell's end starts a delayed switch-off held in a tween. A change of tank reaches the
 * camera through the RepairTank event.
 */
#include "camera/CameraFixture.h"
#include "platform/engine/Random.h"

namespace player_test {
namespace {

class ShellCameraTest : public CameraFixture {
 protected:
  void SetUp() override {
    // Cleared before the base SetUp, so a set-up step that reads it already finds it false.
    followShots = false;
    CameraFixture::SetUp();
  }
};

TEST_F(ShellCameraTest, ShellCameraShowsOnlyAShellBeyondTheRightEdgeAndGoesDarkTwoSecondsAfterIt) {
  BuildBattle();
  // The shot's spread draws from the battle stream; seeds 1 and 5 send this shell on a path
  // the check below does not expect, most others do not.
  bv::Random::InitState(2);
  Frames(5);
  EXPECT_EQ(CameraShell::Instance->tank.Get(), tank);
  EXPECT_FALSE(shellCamera()->enabled());
  Fire({300, 260});
  bv::GameObject* shell = Shells().front();
  EXPECT_TRUE(CameraShell::Instance->isVisible);
  float right = main()->ViewRight();
  bool seenOn = false;
  for (int i = 0; i < 600 && shell; ++i) {
    Frames(1);
    if (!bv::Ref<bv::GameObject>(shell)) break;
    bool beyond = shell->transform()->position().x >= right;
    if (!beyond) {
      EXPECT_FALSE(shellCamera()->enabled()) << "frame " << i;
    }
    if (beyond && shellCamera()->enabled()) {
      seenOn = true;
      EXPECT_NEAR(shellCamera()->transform()->position().x, shell->transform()->position().x, 1e-3);
      break;
    }
  }
  ASSERT_TRUE(seenOn);
  bv::Destroy(shell);
  // Paused: the switch-off still comes, on real time.
  bv::Time::SetTimeScale(0);
  // At 60 frames a second this is one second in, so the camera is still lit. The next 70 frames
  // bring the total to 130, past the 120 that make two seconds.
  Frames(60);
  EXPECT_TRUE(shellCamera()->enabled());
  Frames(70);
  EXPECT_FALSE(shellCamera()->enabled());
  bv::Time::SetTimeScale(1);
}

TEST_F(ShellCameraTest, ShortShotNeverSwitchesTheShellCameraOn) {
  BuildBattle();
  Fire({395, 240});  // nearly straight up: it lands short of the right edge
  // The Ref turns false once its object is destroyed, which ends the loop with the shell.
  bv::Ref<bv::GameObject> shell = Shells().front();
  for (int i = 0; i < 400 && shell; ++i) {
    Frames(1);
    ASSERT_FALSE(shellCamera()->enabled()) << "frame " << i;
    if (shell && shell->transform()->position().y < -5) bv::Destroy(shell.Get());
  }
}

TEST_F(ShellCameraTest, NewShotCancelsThePendingSwitchOff) {
  BuildBattle();
  Fire();
  bv::Destroy(Shells().front());
  Frames(2);
  ASSERT_TRUE(CameraShell::Instance->tween.IsActive());
  // Lit by hand, so that the last check proves CameraView turned it off.
  shellCamera()->SetEnabled(true);
  CameraShell::Instance->CameraView(tank);
  EXPECT_FALSE(CameraShell::Instance->tween.IsActive());
  EXPECT_FALSE(shellCamera()->enabled());
}

TEST_F(ShellCameraTest, RepairHandsTheShellCameraTheNewTank) {
  BuildBattle();
  Frames(2);
  bv::GameObject* other = bv::GameObject::Create("Replacement");
  MoveTanksController::Instance->Tank = other;
  TankAiming::RepairTank.Invoke();
  EXPECT_EQ(CameraShell::Instance->tank.Get(), other);
}

}  // namespace
}  // namespace player_test
