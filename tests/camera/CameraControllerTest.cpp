#include "camera/CameraTargetTank.h"
#include "camera/ControllSizeCamera.h"
#include "platform/ui/RectTransform.h"
#include "player/BattleFixture.h"

namespace player_test {
namespace {

class CameraControllerTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Stock({{1, 10}});
    UseScheme(Settings::screenSwipe);
  }
  CameraController* main() const { return CameraController::Main(); }
  bv::Camera* mainCamera() const { return bv::Camera::main(); }
  bv::Camera* shellCamera() const { return CameraShell::Instance->GetComponent<bv::Camera>(); }
  float TankViewX() const { return tank->transform()->position().x - main()->tankKoefPos; }
  void Fire(bv::Vector2 end = {300, 240}) {
    WaitReload();
    Swipe(1, {{400, 300}, end});
  }
};

// The offsets come from the screen's shape at start: the tank sits 20 units in from the
// left edge of the view.
TEST_F(CameraControllerTest, MainCameraFollowsTheTankFromTheLeftOfTheView) {
  BuildBattle();
  Frames(30);
  float left = mainCamera()->ScreenToWorldPoint({0, 0, 0}).x;
  EXPECT_NEAR(tank->transform()->position().x - left, 20, 0.05f);
  EXPECT_NEAR(main()->tankKoefPosy, 5 - 40, 1e-4);
  EXPECT_NEAR(mainCamera()->transform()->position().y, tank->transform()->position().y + 7, 0.05f);
}

TEST_F(CameraControllerTest, MainCameraFollowsTheShellThenComesBackToTheTank) {
  BuildBattle();
  Frames(10);
  Fire();
  ASSERT_EQ(Shells().size(), 1u);
  bv::GameObject* shell = Shells().front();
  Frames(2);
  EXPECT_EQ(main()->shell.Get(), shell);
  EXPECT_TRUE(main()->isVisible);
  // Behind the view's centre the camera keeps to the tank; past it, it rides along.
  EXPECT_NEAR(mainCamera()->transform()->position().x, TankViewX(), 0.05f);
  for (int i = 0; i < 120 && shell->transform()->position().x < TankViewX() + 4; ++i) Frames(1);
  ASSERT_GT(shell->transform()->position().x, TankViewX() + 4);
  EXPECT_NEAR(mainCamera()->transform()->position().x, shell->transform()->position().x, 0.5f);

  bv::Destroy(shell);
  Frames(2);
  const float held = mainCamera()->transform()->position().x;
  Frames(30);
  EXPECT_NEAR(mainCamera()->transform()->position().x, held, 1e-4)
      << "holds over the end of the shot";

  Frames(90);  // the hold runs out and the camera glides back
  EXPECT_FALSE(main()->isVisible);
  EXPECT_FLOAT_EQ(mainCamera()->orthographicSize, 20);
  Frames(2);
  EXPECT_NEAR(mainCamera()->transform()->position().x, TankViewX(), 0.05f);
}

TEST_F(CameraControllerTest, AimingEndsTheHoldAtOnce) {
  BuildBattle();
  Fire();
  Frames(20);
  bv::Destroy(Shells().front());
  Frames(2);
  ASSERT_TRUE(main()->isVisible);
  Swipe(1, {{400, 300}, {300, 260}}, false);
  EXPECT_FALSE(main()->isVisible);
  Frames(1);
  EXPECT_NEAR(mainCamera()->transform()->position().x, TankViewX(), 0.05f);
}

class ShellCameraTest : public CameraControllerTest {
 protected:
  void SetUp() override {
    followShots = false;
    CameraControllerTest::SetUp();
  }
};

TEST_F(ShellCameraTest, ShellCameraShowsOnlyAShellBeyondTheRightEdgeAndGoesDarkTwoSecondsAfterIt) {
  BuildBattle();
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
  Frames(60);
  EXPECT_TRUE(shellCamera()->enabled());
  Frames(70);
  EXPECT_FALSE(shellCamera()->enabled());
  bv::Time::SetTimeScale(1);
}

TEST_F(ShellCameraTest, ShortShotNeverSwitchesTheShellCameraOn) {
  BuildBattle();
  Fire({395, 240});  // nearly straight up: it lands short of the right edge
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

struct AspectCase {
  int width, height;
  float scale, left, right;
};

class ControllSizeCameraTest : public bv::test::EngineFixture,
                               public ::testing::WithParamInterface<AspectCase> {};

TEST_P(ControllSizeCameraTest, LevelPanelFitsTheAspectRatio) {
  const AspectCase& c = GetParam();
  bv::Screen::SetSize(c.width, c.height);
  auto* panel = bv::GameObject::Create("LevelPanel");
  auto* view = bv::GameObject::Create("ViewP")->AddComponent<bv::RectTransform>();
  auto* content = bv::GameObject::Create("Content")->AddComponent<bv::RectTransform>();
  auto* fit = bv::GameObject::Create("Fit")->AddComponent<ControllSizeCamera>();
  fit->LevelPanel = panel;
  fit->ViewP = view;
  fit->Content = content;
  Frames(1);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, c.scale);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().z, c.scale);
  EXPECT_FLOAT_EQ(view->offsetMin().x, c.left);
  EXPECT_FLOAT_EQ(content->offsetMax().x, c.right);
  bv::Screen::SetSize(1280, 720);
}

INSTANTIATE_TEST_SUITE_P(Screens, ControllSizeCameraTest,
                         ::testing::Values(AspectCase{1920, 1080, 1, 0, 1950.4f},
                                           AspectCase{2000, 1200, 1.1f, 0, 1950.4f},
                                           AspectCase{1024, 768, 1.35f, 50, 2200},
                                           AspectCase{1700, 1000, 1.35f, 50, 2200}));

}  // namespace
}  // namespace player_test
