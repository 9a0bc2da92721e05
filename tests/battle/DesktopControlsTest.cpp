/*
 * Feeds made-up keyboard and gamepad input into running battles and menu scenes and checks what
 * the game makes of it. An injected key, button or axis is held until the test injects its
 * release, so the helpers pair every push with a release and run frames in between for the game to
 * react. The battle tests load a level, let it run for some frames, note a starting value such as
 * the shell count or the gun's rotation, and compare it after the input. The menu tests load a
 * scene by name and follow panels, scene changes and the pad's focus.
 */
#include <cmath>

#include "battle/BattleFixture.h"
#include "catalogue/TanksManagers.h"
#include "enemies/EnemyAiming.h"
#include "levels/PauseController.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EscapeButton.h"
#include "platform/ui/PadFocus.h"
#include "platform/ui/RectTransform.h"
#include "player/MachineGunFinger.h"
#include "player/MiniGun_Controller.h"

namespace battle_test {
namespace {

using bv::Input;
using bv::KeyCode;
using bv::PadAxis;
using bv::PadButton;
using bv::Vector2;

class DesktopControlsTest : public BattleFixture {
 protected:
  // Down and up each get a frame of their own, so the game can see both the push and the release.
  // Two calls in a row for one key therefore count as two pushes, which the pause tests rely on.
  static void Press(KeyCode key) {
    Input::InjectKey(key, true);
    Frames(1);
    Input::InjectKey(key, false);
    Frames(1);
  }
  static void Press(PadButton button) {
    Input::InjectPadButton(button, true);
    Frames(1);
    Input::InjectPadButton(button, false);
    Frames(1);
  }
  // Runs one frame more than asked, for the release: Hold(KeyCode::UpArrow, 20) advances the game
  // by 21 frames, with the key down for 20 of them.
  static void Hold(KeyCode key, int frames) {
    Input::InjectKey(key, true);
    Frames(frames);
    Input::InjectKey(key, false);
    Frames(1);
  }
  // Instance is tested first, so a scene without a PauseController reads as not paused instead of
  // dereferencing null.
  static bool Paused() {
    return PauseController::Instance && PauseController::Instance->isGlobalPause;
  }
};

TEST_F(DesktopControlsTest, EscPausesTheBattleAndASecondEscResumesIt) {
  ASSERT_TRUE(LoadLevel());
  Frames(30);
  Press(KeyCode::Escape);
  EXPECT_TRUE(Paused());
  EXPECT_EQ(bv::Time::timeScale(), 0);
  // The pointer is kept so that the same object can be checked again once the second Escape has
  // hidden it.
  bv::GameObject* panel = bv::GameObject::Find("PausePanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  Press(KeyCode::Escape);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(bv::Time::timeScale(), 1);
  EXPECT_FALSE(panel->activeInHierarchy());
  // The pad's Start does the same.
  Press(PadButton::Start);
  EXPECT_TRUE(Paused());
  Press(PadButton::Start);
  EXPECT_FALSE(Paused());
}

// Both touch schemes: the keys aim through the swipe's operations either way.
class KeyboardShotTest : public DesktopControlsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeyboardShotTest, SpaceFiresExactlyOneShellAlongTheKeyboardAim) {
  // The touch scheme is picked before the level loads, so the battle opens with it already in
  // force.
  if (GetParam()) UseSwipe();
  ASSERT_TRUE(LoadLevel());
  Frames(240);
  TankAiming* aiming = TankAiming::Instance.Get();
  const float gunBefore = aiming->gun->transform()->rotation();
  Hold(KeyCode::UpArrow, 20);
  EXPECT_NE(aiming->gun->transform()->rotation(), gunBefore) << "Up turns the gun";
  // S is held for half as long as Up was, so the angle has to end below this value but need not
  // return to where it began.
  const float raised = aiming->angle;
  Hold(KeyCode::S, 10);
  EXPECT_LT(aiming->angle, raised) << "S lowers it again";
  const float aimed = aiming->angle;
  const int stock = AmmunationController::instance->CountShell();

  Press(KeyCode::Space);
  EXPECT_EQ(AmmunationController::instance->CountShell(), stock - 1);
  std::vector<bv::GameObject*> shells = FindAll("Shell");
  ASSERT_EQ(shells.size(), 1u);
  Frames(3);
  // The list is fetched again after each run of frames, because a shell found earlier may have
  // been destroyed meanwhile. The check for an empty list must come before front() is used.
  ASSERT_FALSE(FindAll("Shell").empty());
  auto* body = FindAll("Shell").front()->GetComponent<bv::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  const Vector2 v = body->velocity();
  // atan2 turns the velocity into radians and Rad2Deg into degrees, the unit the aim is compared
  // in. A velocity of (10, 10) gives 45, which would pass for any aim from 30 to 60.
  const float flight = std::atan2(v.y, v.x) * bv::Mathf::Rad2Deg;
  // Spread and three frames of gravity bend it a little; the aim is tens of degrees wide.
  EXPECT_GT(v.x, 0) << "the shell leaves forwards";
  EXPECT_NEAR(flight, aimed, 15) << "the shell flies where the keys aimed";
  // Holding Space fires nothing more.
  Input::InjectKey(KeyCode::Space, true);
  Frames(400);
  Input::InjectKey(KeyCode::Space, false);
  Frames(1);
  EXPECT_EQ(AmmunationController::instance->CountShell(), stock - 1);
}

// False leaves the fixture's scheme as it is and names the run Joystick; true goes through
// UseSwipe and names it Swipe.
INSTANTIATE_TEST_SUITE_P(Schemes, KeyboardShotTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Swipe" : "Joystick"; });

TEST_F(DesktopControlsTest, AStickPushAndAnAPressFireOneShell) {
  ASSERT_TRUE(LoadLevel());
  Frames(240);
  Input::InjectPadConnected(true);
  TankAiming* aiming = TankAiming::Instance.Get();
  const float gunBefore = aiming->gun->transform()->rotation();
  // Both axes together make a push of about 0.86, the root of 0.49 + 0.25, well away from the
  // stick's centre.
  Input::InjectPadAxis(PadAxis::LeftX, 0.7f);
  Input::InjectPadAxis(PadAxis::LeftY, 0.5f);
  Frames(5);
  EXPECT_NE(aiming->gun->transform()->rotation(), gunBefore) << "the stick turns the gun";
  const int stock = AmmunationController::instance->CountShell();
  // Letting the stick go keeps the aim and fires nothing.
  Input::InjectPadAxis(PadAxis::LeftX, 0);
  Input::InjectPadAxis(PadAxis::LeftY, 0);
  Frames(5);
  EXPECT_EQ(AmmunationController::instance->CountShell(), stock);
  Press(PadButton::A);
  EXPECT_EQ(AmmunationController::instance->CountShell(), stock - 1);
  ASSERT_EQ(FindAll("Shell").size(), 1u);
  // The start is copied as a number because the shell moves on. It must gain more than 3 units in
  // 20 frames, so a shell that merely appears at the muzzle fails.
  const float x0 = FindAll("Shell").front()->transform()->position().x;
  Frames(20);
  ASSERT_FALSE(FindAll("Shell").empty());
  EXPECT_GT(FindAll("Shell").front()->transform()->position().x, x0 + 3);

  // The right trigger fires too, once per pull.
  Frames(300);
  Input::InjectPadAxis(PadAxis::RightTrigger, 1);
  Frames(120);
  Input::InjectPadAxis(PadAxis::RightTrigger, 0);
  Frames(1);
  // Counts both shots against the one starting stock: from 10 shells, A leaves 9 and the trigger
  // 8, although the trigger was held for 120 frames.
  EXPECT_EQ(AmmunationController::instance->CountShell(), stock - 2);
}

TEST_F(DesktopControlsTest, NumberKeysAndThePadsXPickShellSlots) {
  ASSERT_TRUE(LoadLevel());
  Frames(5);
  ASSERT_EQ(AmmunationController::instance->itemShell.size(), 3u);
  Press(KeyCode::Digit2);
  EXPECT_EQ(AmmunationController::instance->activeShell, 2);
  Press(KeyCode::Digit1);
  // The slot is read rather than assumed, and X only has to move away from it, so the test does
  // not fix which slot comes next.
  const int first = AmmunationController::instance->activeShell;
  Press(PadButton::X);
  EXPECT_NE(AmmunationController::instance->activeShell, first);
}

TEST_F(DesktopControlsTest, RPressesTheHudsRepairButton) {
  ASSERT_TRUE(LoadLevel());
  Frames(2);
  bv::GameObject* repair = bv::GameObject::Find("RepairBtn");
  ASSERT_NE(repair, nullptr);
  auto* button = repair->GetComponent<bv::Button>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->IsInteractable());
  int presses = 0;
  // The listener counts clicks on the button itself, so the test does not depend on what a repair
  // does to the tank.
  button->onClick.AddListener([&presses] { ++presses; });
  Press(KeyCode::R);
  EXPECT_EQ(presses, 1);
  button->interactable = false;
  Press(KeyCode::R);
  Press(PadButton::Y);
  EXPECT_EQ(presses, 1) << "a disabled button ignores the key as it ignores a tap";
  button->interactable = true;
  // Y has to work once the button is enabled again; this shows that the ignored presses above were
  // down to interactable and not to a dead pad button.
  Press(PadButton::Y);
  EXPECT_EQ(presses, 2);
}

TEST_F(DesktopControlsTest, HoldingFKeepsAFingerOnTheRightHalfAtTheEnemyAhead) {
  ASSERT_TRUE(LoadLevel());
  Frames(5);
  Input::InjectKey(KeyCode::F, true);
  Frames(3);
  const bv::Touch* finger = nullptr;
  for (const bv::Touch& t : Input::touches())
    if (t.fingerId == MachineGunFinger::kFingerId) finger = &t;
  ASSERT_NE(finger, nullptr) << "the key holds a finger down";
  EXPECT_GT(finger->position.x, bv::Screen::width() / 2.0f);
  // A finger in the Ended phase is already being lifted, so its presence alone would not prove
  // that the key holds it down.
  EXPECT_NE(finger->phase, bv::TouchPhase::Ended);
  Input::InjectKey(KeyCode::F, false);
  Frames(3);
  for (const bv::Touch& t : Input::touches())
    EXPECT_NE(t.fingerId, MachineGunFinger::kFingerId) << "letting go lifts the finger";
}

// The gun is fitted through the services before the battle opens, as a bought upgrade would.
class MachineGunKeyTest : public DesktopControlsTest {
 protected:
  void SetUp() override {}  // the test opens its own battle with a gun-carrying tank
};

TEST_F(MachineGunKeyTest, HoldingFFiresTheMachineGunAndLettingGoStopsIt) {
  SetUpWithTank(3);
  UseSwipe();
  // TanksManagers has to exist before its characteristics can be changed, so a scene with the
  // services is opened first. The machine gun value is then written ahead of LoadLevel, for the
  // battle to start with it.
  AddSceneWithServices("Lobby");
  bv::SceneManager::LoadScene("Lobby");
  ASSERT_TRUE(FramesUntilScene("Lobby"));
  Frames(2);
  ASSERT_TRUE(TanksManagers::Instance);
  TanksManagers::Instance->tankCharacteristics.machineGun = 600;
  ASSERT_TRUE(LoadLevel());
  // This has to follow the load, as it changes objects of the battle that has just opened. An
  // enemy created later would keep its own distance.
  for (bv::Scene* scene : bv::Engine::LoadedScenes())
    for (auto& o : scene->objects())
      if (auto* g = o->GetComponent<EnemyAiming>()) g->visibleDistance = 0;
  Frames(60);
  MiniGun_Controller* gun = MiniGun_Controller::Instance.Get();
  ASSERT_NE(gun, nullptr);
  // The reference serves as a mark of the latest shot: if it names another object after some
  // frames, the gun has fired in between.
  bv::Ref<bv::GameObject> before = gun->bulletsFire;
  Input::InjectKey(KeyCode::F, true);
  Frames(60);
  EXPECT_NE(gun->bulletsFire.Get(), before.Get()) << "the held key fires the gun";
  Input::InjectKey(KeyCode::F, false);
  // The release gets two frames to take effect before the last bullet is noted, so a shot fired
  // while the key was going up does not count as a failure.
  Frames(2);
  bv::Ref<bv::GameObject> last = gun->bulletsFire;
  Frames(60);
  EXPECT_EQ(gun->bulletsFire.Get(), last.Get()) << "letting go stops it";
}

TEST_F(DesktopControlsTest, KeysDoNothingToTheBattleWhilePaused) {
  ASSERT_TRUE(LoadLevel());
  Frames(240);
  Press(KeyCode::Escape);
  ASSERT_TRUE(Paused());
  // Taken after the pause has begun, so only the Space press lies between the two counts.
  const int stock = AmmunationController::instance->CountShell();
  Press(KeyCode::Space);
  EXPECT_EQ(AmmunationController::instance->CountShell(), stock);
}

TEST_F(DesktopControlsTest, EscOnTheMapGoesBackToTheMainMenu) {
  bv::SceneManager::LoadScene("Maps");
  ASSERT_TRUE(FramesUntilScene("Maps"));
  Frames(5);
  Press(KeyCode::Escape);
  EXPECT_TRUE(FramesUntilScene("MainScene"));
}

TEST_F(DesktopControlsTest, EscClosesTheTopmostPanelBeforeLeavingTheScreen) {
  bv::SceneManager::LoadScene("Maps");
  ASSERT_TRUE(FramesUntilScene("Maps"));
  Frames(5);
  Tap("GarageButton");
  Frames(2);
  bv::GameObject* garage = nullptr;
  // Keeps the last match, and leaves garage null for the assertion below when nothing has that
  // name.
  for (bv::GameObject* go : FindAll("Garage")) garage = go;
  ASSERT_NE(garage, nullptr);
  ASSERT_TRUE(garage->activeInHierarchy());
  Press(KeyCode::Escape);
  EXPECT_FALSE(garage->activeInHierarchy()) << "the garage closes first";
  EXPECT_EQ(bv::SceneManager::GetActiveSceneName(), "Maps");
  Press(KeyCode::Escape);
  EXPECT_TRUE(FramesUntilScene("MainScene")) << "then the map goes back";
}

TEST_F(DesktopControlsTest, EscOnTheMainMenuAsksToQuitAndASecondEscStays) {
  bv::SceneManager::LoadScene("MainScene");
  ASSERT_TRUE(FramesUntilScene("MainScene"));
  Frames(5);
  bv::GameObject* canvas = bv::GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  auto* back = canvas->GetComponent<bv::EscapeButton>();
  ASSERT_NE(back, nullptr);
  // The question is taken from the EscapeButton's own open reference, so the test watches the very
  // object that Escape is set to show. It must start hidden, or seeing it active later would prove
  // nothing.
  bv::GameObject* ask = back->open.Get();
  ASSERT_NE(ask, nullptr);
  ASSERT_FALSE(ask->activeInHierarchy());
  Press(KeyCode::Escape);
  EXPECT_TRUE(ask->activeInHierarchy()) << "Esc opens the question";
  EXPECT_FALSE(bv::Engine::QuitRequested()) << "and quits nothing yet";
  Press(KeyCode::Escape);
  EXPECT_FALSE(ask->activeInHierarchy()) << "a second Esc closes it again";
  EXPECT_FALSE(bv::Engine::QuitRequested());
  // The question was closed by the second Escape, so it is opened once more to bring QuitNow
  // within reach of a tap.
  Press(KeyCode::Escape);
  Tap("QuitNow");
  EXPECT_TRUE(bv::Engine::QuitRequested());
}

TEST_F(DesktopControlsTest, ThePadsDpadMovesAFocusOverTheMenuAndAPressesIt) {
  bv::SceneManager::LoadScene("MainScene");
  ASSERT_TRUE(FramesUntilScene("MainScene"));
  Frames(5);
  Input::InjectPadConnected(true);
  Frames(1);
  EXPECT_EQ(bv::PadFocus::Focused(), nullptr) << "no focus until the pad is used";
  // The first push only places the focus on a button; moving between buttons starts with the
  // second.
  Press(PadButton::DpadDown);
  bv::Button* first = bv::PadFocus::Focused();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name, "Play") << "the focus starts at the middle";
  Press(PadButton::DpadDown);
  bv::Button* below = bv::PadFocus::Focused();
  ASSERT_NE(below, nullptr);
  EXPECT_NE(below, first);
  Press(PadButton::DpadUp);
  EXPECT_EQ(bv::PadFocus::Focused(), first) << "up comes back";
  Press(PadButton::A);
  EXPECT_TRUE(FramesUntilScene("Maps")) << "A presses the focused button";
}

TEST_F(DesktopControlsTest, InTheBattleTheDpadDrivesAndOnThePauseMenuItMovesTheFocus) {
  ASSERT_TRUE(LoadLevel());
  Input::InjectPadConnected(true);
  Frames(30);
  // On the main menu a first d-pad push creates a focus, so a null focus here shows that the
  // running battle is treated differently.
  Press(PadButton::DpadRight);
  EXPECT_EQ(bv::PadFocus::Focused(), nullptr) << "the battle keeps the d-pad for driving";
  Press(PadButton::Start);
  ASSERT_TRUE(Paused());
  // The same d-pad now reaches the menu, because the battle is paused.
  Press(PadButton::DpadDown);
  bv::Button* focused = bv::PadFocus::Focused();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->gameObject()->name, "PlayBtnPanel");
  Press(PadButton::A);
  EXPECT_FALSE(Paused()) << "A on resume resumes";
}

}  // namespace
}  // namespace battle_test
