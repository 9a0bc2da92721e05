/*
 * Checks how the main view gets back to the tank after a shot: at once when CameraMonitors is
 * called, and not by itself when autoReturnDelay is 0.
 */
#include "camera/CameraFixture.h"
#include "camera/CameraTargetTank.h"

namespace player_test {
namespace {

using CameraTargetTankTest = CameraFixture;

// Called while a shell is still followed: the view lets it go and glides back at once.
TEST_F(CameraTargetTankTest, CameraMonitorsBringsTheViewBackToTheTank) {
  BuildBattle();
  Fire();
  Frames(40);
  ASSERT_TRUE(main()->shell);
  // Any size other than 20 would do; it makes the reset visible.
  mainCamera()->orthographicSize = 27;
  auto* back = bv::GameObject::Find("Main Camera")->GetComponent<CameraTargetTank>();
  back->CameraMonitors();
  EXPECT_FALSE(main()->shell);
  EXPECT_FLOAT_EQ(mainCamera()->orthographicSize, 20);
  Frames(10);
  EXPECT_TRUE(main()->isVisible) << "still gliding";
  Frames(25);
  EXPECT_FALSE(main()->isVisible);
  Frames(1);
  EXPECT_NEAR(mainCamera()->transform()->position().x, TankViewX(), 0.05f);
}

TEST_F(CameraTargetTankTest, NoAutomaticReturnWhenTheDelayIsOff) {
  BuildBattle();
  bv::GameObject::Find("Main Camera")->GetComponent<CameraTargetTank>()->autoReturnDelay = 0;
  Fire();
  Frames(20);
  bv::Destroy(Shells().front());
  // Three seconds, well past the 122 frames after which the default delay has already brought the
  // view back in MainCameraFollowsTheShellThenComesBackToTheTank.
  Frames(180);
  EXPECT_TRUE(main()->isVisible);
}

}  // namespace
}  // namespace player_test
