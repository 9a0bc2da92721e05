/*
 * Plays the first real level through injected touches and keys, to check that input reaches the
 * gun, the ammunition and the engine with the shipped scene and templates. SetUp starts the
 * services and stores the stock, Open then picks the control scheme and loads the level, and the
 * tests act on what the level itself placed. Aiming tests wait out the opening reload before they
 * fire, while driving tests compare the tank's x before and after about two seconds of input.
 */
#include "core/Data_LoaderController.h"
#include "levels/GameFixture.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "player/AimTips.h"
#include "player/AmmunationController.h"
#include "player/ButtonMoveController.h"
#include "player/MoveTanksController.h"
#include "player/TankAiming.h"
#include "settings/SettingsManager.h"

namespace bv::test {
namespace {

// The real first battle, reached as a player reaches it: services first, then the level.
class LevelBattleTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Screen::SetSize(1280, 720);
    Input::ResetState();
    Spawn({{"name", "Services"}, {"template", "services/Services"}});
    Frames(1);
    // Stored before the level loads, because its slots are built from these counts. Two stocked
    // types give the two slots expected below.
    Data_LoaderController::SetInt(AmmunationController::CountKey(1, 1), 6);
    Data_LoaderController::SetInt(AmmunationController::CountKey(2, 1), 2);
  }
  void TearDown() override {
    Input::ResetState();
    GameFixture::TearDown();
  }
  // The scheme is set before loading, so the level starts with it.
  void Open(Settings scheme) {
    SettingsManager::Instance->controller = scheme;
    ASSERT_TRUE(SceneManager::LoadScene("Level1-1"));
    ASSERT_TRUE(FramesUntilScene("Level1-1"));
    Frames(120);  // the tank drops onto the ground and the opening reload runs
    ASSERT_TRUE(TankAiming::Instance);
    ASSERT_TRUE(AmmunationController::instance);
  }
  static int Stored(int shell) {
    return Data_LoaderController::GetInt(AmmunationController::CountKey(shell, 1));
  }
  static GameObject* Tank() { return TankAiming::Instance->gameObject(); }
  // Injects the event first and then runs the frames in which the scene reacts to it.
  static void Touch(int finger, Vector2 at, TouchPhase phase, int frames = 1) {
    Input::InjectTouch(finger, at, phase);
    Frames(frames);
  }
};

TEST_F(LevelBattleTest, SwipeAimsShowsThePathAndReleaseFiresOneShell) {
  Open(Settings::screenSwipe);
  // Together with the 120 frames in Open this makes 200, about 3.3 s, enough for the opening
  // reload to end.
  Frames(80);
  ASSERT_FALSE(AmmunationController::instance->isReload());
  EXPECT_EQ(AmmunationController::instance->itemShell.size(), 2u);
  Touch(1, {420, 320}, TouchPhase::Began);
  Touch(1, {360, 280}, TouchPhase::Moved);
  Touch(1, {330, 260}, TouchPhase::Moved);
  TankAiming* aiming = TankAiming::Instance.Get();
  // The drag is 90 left and 60 down, which gives an aim of about 34 degrees, so the limits leave
  // some room on both sides.
  EXPECT_GT(aiming->angle, 20);
  EXPECT_LT(aiming->angle, 50);
  EXPECT_TRUE(AimTips::instance->is_TrajectoryPoints_active);
  Touch(1, {330, 260}, TouchPhase::Ended);
  EXPECT_FALSE(AimTips::instance->is_TrajectoryPoints_active);
  ASSERT_TRUE(aiming->bulletInstance);
  // One shell is taken from the selected type, and the other type's stock is untouched.
  EXPECT_EQ(Stored(1), 5);
  EXPECT_EQ(Stored(2), 2);
  GameObject* shell = aiming->bulletInstance.Get();
  const float x0 = shell->transform()->position().x;
  // Twenty frames are a third of a second, so covering 5 units means more than 15 units per second
  // to the right.
  Frames(20);
  ASSERT_TRUE(Ref<GameObject>(shell));
  EXPECT_GT(shell->transform()->position().x, x0 + 5);
  // A second release inside the reload fires nothing.
  Touch(1, {420, 320}, TouchPhase::Began);
  Touch(1, {330, 260}, TouchPhase::Ended);
  EXPECT_EQ(Stored(1), 5);
}

TEST_F(LevelBattleTest, JoystickFiresTheTankTowardsTheRight) {
  Open(Settings::joistick);
  Frames(80);
  Joystick* stick = nullptr;
  // The level owns the stick, so it is looked up by component; if there were several, the last
  // would be used.
  for (auto& o : SceneManager::GetActiveScene().objects())
    if (auto* j = o->GetComponent<Joystick>()) stick = j;
  ASSERT_NE(stick, nullptr);
  ASSERT_TRUE(stick->IsVisible());
  // Reading the centre from the layout keeps the test independent of where the level puts the
  // stick.
  Vector2 centre = stick->GetComponent<RectTransform>()->ScreenCentre();
  Touch(2, centre, TouchPhase::Began);
  Touch(2, centre + Vector2(60, 40), TouchPhase::Moved, 2);
  EXPECT_TRUE(AimTips::instance->is_TrajectoryPoints_active);
  Touch(2, centre + Vector2(60, 40), TouchPhase::Ended);
  EXPECT_EQ(Stored(1), 5);
  // The stick is pushed right to shoot right, whereas the swipe test drags left for the same
  // result.
  EXPECT_GT(TankAiming::Instance->force.x, 0);
}

TEST_F(LevelBattleTest, RightArrowDrivesTheTankRight) {
  Open(Settings::joistick);
  const float x0 = Tank()->transform()->position().x;
  // The key counts as held until it is injected again with false, so one call covers all 120
  // frames.
  Input::InjectKey(KeyCode::RightArrow, true);
  Frames(120);
  EXPECT_TRUE(MoveTanksController::Instance->PressButton());
  Input::InjectKey(KeyCode::RightArrow, false);
  Frames(2);
  EXPECT_FALSE(MoveTanksController::Instance->PressButton());
  EXPECT_GT(Tank()->transform()->position().x, x0 + 1);
}

TEST_F(LevelBattleTest, HoldingTheHudsRightButtonDrivesTheTankRight) {
  Open(Settings::joistick);
  ButtonMoveController* buttons = nullptr;
  for (auto& o : SceneManager::GetActiveScene().objects())
    if (auto* b = o->GetComponent<ButtonMoveController>()) buttons = b;
  ASSERT_TRUE(buttons && buttons->rightButton);
  // Goes through the button's place on the screen, so the touch has to be matched to the button as
  // a player's would.
  const Vector2 at = buttons->rightButton->GetComponent<RectTransform>()->ScreenCentre();
  const float x0 = Tank()->transform()->position().x;
  Touch(3, at, TouchPhase::Began);
  // A resting finger is reported again in each frame, as a touch screen does; the loop holds the
  // button for about two seconds.
  for (int i = 0; i < 120; ++i) Touch(3, at, TouchPhase::Stationary);
  EXPECT_TRUE(MoveTanksController::Instance->PressButton());
  Touch(3, at, TouchPhase::Ended, 2);
  EXPECT_FALSE(MoveTanksController::Instance->PressButton());
  EXPECT_GT(Tank()->transform()->position().x, x0 + 1);
}

}  // namespace
}  // namespace bv::test
