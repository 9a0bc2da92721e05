/*
 * Checks the joystick scheme: how the stick turns the gun, when the stick is visible, and that
 * letting go fires one shell. Direction is measured from where the finger went down, and the gun's
 * rotation is the aim angle plus 180.
 */
#include <cmath>

#include "core/EventManager.h"
#include "platform/ui/Joystick.h"
#include "player/BattleFixture.h"

namespace player_test {
namespace {

class JoystickControllerTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Stock({{1, 5}});
  }
  float GunRotation() const { return aiming()->gun->transform()->rotation(); }
};

TEST_F(JoystickControllerTest, JoystickPushedLeftAimsTheOppositeWay) {
  UseScheme(Settings::joistick);
  BuildBattle();
  bv::Input::InjectTouch(1, {200, 200}, bv::TouchPhase::Began);
  Frames(1);
  bv::Input::InjectTouch(1, {130, 130}, bv::TouchPhase::Moved);
  Frames(1);
  // The stick moved by (-70, -70), down and to the left. A rotation of 225 points the barrel 45
  // degrees up to the right, exactly opposite.
  EXPECT_NEAR(GunRotation(), 225, 0.5);
}

TEST_F(JoystickControllerTest, JoystickShowsOnlyInTheJoystickScheme) {
  UseScheme(Settings::screenSwipe);
  BuildBattle();
  bv::Joystick* stick = bv::GameObject::Find("Battle")->GetComponent<JoystickController>()->t.Get();
  ASSERT_NE(stick, nullptr);
  EXPECT_FALSE(stick->IsVisible());
  // Raising the event switches to the other scheme, so raising it twice leads back to the swipe.
  EventManager::ControllEditSetting();
  EXPECT_EQ(SettingsManager::Instance->controller, Settings::joistick);
  EXPECT_TRUE(stick->IsVisible());
  EventManager::ControllEditSetting();
  EXPECT_FALSE(stick->IsVisible());
}

TEST_F(JoystickControllerTest, JoystickReleaseLaunchesOneShellTowardsTheRight) {
  UseScheme(Settings::joistick);
  BuildBattle();
  WaitReload();
  bv::Input::InjectTouch(1, {200, 200}, bv::TouchPhase::Began);
  Frames(1);
  bv::Input::InjectTouch(1, {270, 250}, bv::TouchPhase::Moved);
  Frames(1);
  // The finger moved by (70, 50), an angle of about 35.5 degrees, so the gun should stand near
  // 215.5.
  EXPECT_NEAR(GunRotation(), 180 + std::atan2(50, 70) * 57.29578f, 0.5);
  bv::Input::InjectTouch(1, {270, 250}, bv::TouchPhase::Ended);
  Frames(1);
  ASSERT_EQ(Shells().size(), 1u);
  EXPECT_EQ(Stored(1), 4);
  EXPECT_GT(aiming()->force.x, 0);
}

}  // namespace
}  // namespace player_test
