#include "camera/CameraFixture.h"

namespace player_test {
namespace {

using CameraControllerTest = CameraFixture;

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

}  // namespace
}  // namespace player_test
