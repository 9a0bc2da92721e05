/*
 * Drives a battle's pause menu through the widgets a player taps and the focus and pause messages
 * the engine sends. Tests start with OpenBattle, because the helpers dereference the registered
 * PauseController and look objects up in the active scene. ExpectPaused and ExpectRunning compare
 * views of one state that have to agree: the time scale, the controller's own flag and the objects
 * on screen. Scene loads and level starts are read from the loaded list and the analytics log,
 * which OpenBattle empties so that only later events count.
 */
#include "levels/GameFixture.h"
#include "levels/PauseController.h"
#include "platform/engine/Time.h"
#include "platform/ui/Joystick.h"
#include "settings/SettingsManager.h"

namespace bv::test {
namespace {

using nlohmann::json;

// A battle with the game's pause menu and an aiming joystick of its own.
json Battle() {
  json stick = {
      {"name", "Joystick"},
      {"components",
       {{{"type", "RectTransform"}, {"anchoredPosition", {-700, -300}}, {"sizeDelta", {300, 300}}},
        {{"type", "Joystick"}}}}};
  return json::array({{{"template", "ui/Canvas"}, {"name", "Hud"}, {"children", {stick}}},
                      {{"template", "ui/PauseMenu"}}});
}

class PauseControllerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    AddSceneWithServices("Level1-1", Battle());
    AddSceneWithServices("Maps");
  }
  void OpenBattle() {
    ASSERT_TRUE(SceneManager::LoadScene("Level1-1"));
    Frames(3);
    // Emptied after the frames have run, so the battle's own load and level start do not appear in
    // the lists that tests compare exactly.
    loaded.clear();
    Analytics::ClearLogged();
  }
  static PauseController& Pause() { return *PauseController::Instance; }
  static bool Shown(const char* name) {
    GameObject* go = SceneManager::GetActiveScene().Find(name);
    // A name that is not in the active scene counts as not shown, so a false result does not prove
    // that the object exists.
    return go && go->activeInHierarchy();
  }
  void ExpectPaused() {
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Pause().GetStatusPause());
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_FALSE(Shown("PauseBtn"));
    EXPECT_FALSE(Shown("Joystick"));
  }
  // The joystick is left out because its visibility after a resume depends on the control scheme;
  // tests that care check it themselves.
  void ExpectRunning() {
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Pause().GetStatusPause());
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_TRUE(Shown("PauseBtn"));
  }
};

TEST_F(PauseControllerTest, ThePauseButtonStopsTimeAndEitherPlayButtonResumes) {
  OpenBattle();
  for (const char* play : {"PlayBtn", "PlayBtnPanel"}) {
    Tap("PauseBtn");
    ExpectPaused();
    double before = Time::timeAsDouble();
    Frames(30);
    EXPECT_EQ(Time::timeAsDouble(), before);
    Tap(play);
    ExpectRunning();
    EXPECT_TRUE(Shown("Joystick"));
  }
}

// One way of leaving the app with its matching return, so that a single test body covers both. The
// name becomes the suffix of the generated test.
struct AwayAndBack {
  const char* name;
  void (*leave)();
  void (*comeBack)();
};

class PauseAwayTest : public PauseControllerTest,
                      public ::testing::WithParamInterface<AwayAndBack> {};

TEST_P(PauseAwayTest, LeavingTheAppPausesAndComingBackWaitsForThePlayButton) {
  OpenBattle();
  GetParam().leave();
  Frames(1);
  ExpectPaused();
  // Regaining focus must not resume by itself; the twenty frames give a late resume time to show.
  GetParam().comeBack();
  Frames(20);
  ExpectPaused();
  Tap("PlayBtn");
  ExpectRunning();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PauseAwayTest,
    ::testing::Values(AwayAndBack{"FocusLost", [] { Engine::SendApplicationFocus(false); },
                                  [] { Engine::SendApplicationFocus(true); }},
                      AwayAndBack{"Minimised", [] { Engine::SendApplicationPause(true); },
                                  [] { Engine::SendApplicationPause(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseControllerTest, ResumingInTheSwipeSchemeKeepsTheJoystickHidden) {
  OpenBattle();
  EventManager::ControllEditSetting();
  // Without the swipe scheme in force, the hidden joystick at the end would prove nothing about
  // resuming.
  ASSERT_EQ(SettingsManager::Instance->controller, Settings::screenSwipe);
  Tap("PauseBtn");
  Tap("PlayBtn");
  ExpectRunning();
  EXPECT_FALSE(Shown("Joystick"));
}

TEST_F(PauseControllerTest, RestartFromThePauseMenuReloadsTheLevelDirectly) {
  OpenBattle();
  Tap("PauseBtn");
  Tap("RefreshBtn");
  Frames(2);
  // The level alone, without LoadScene before it: a restart skips the loading screen that the way
  // back to the map goes through.
  EXPECT_EQ(loaded, std::vector<std::string>{"Level1-1"});
  EXPECT_EQ(Analytics::LevelStarts(), std::vector<std::string>{"Level1-1"});
  // A fresh battle, running and unpaused.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(PauseController::Instance->isGlobalPause);
  EXPECT_FALSE(Shown("PausePanel"));
}

TEST_F(PauseControllerTest, BackToTheMapGoesThroughTheLoadingScreenAndRunsTimeAgain) {
  OpenBattle();
  Tap("PauseBtn");
  Tap("ReturnToMenuBtn");
  ASSERT_TRUE(FramesUntilScene("Maps"));
  EXPECT_EQ(loaded, (std::vector<std::string>{"LoadScene", "Maps"}));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Analytics::LevelStarts().empty());
}

TEST_F(PauseControllerTest, ASecondControllerRemovesItselfAndTheFirstStaysRegistered) {
  OpenBattle();
  PauseController* first = PauseController::Instance;
  // Held by Ref because the component is expected to be gone a frame later: the Ref then tests
  // false, where a raw pointer would dangle.
  Ref<PauseController> second = GameObject::Create("Another")->AddComponent<PauseController>();
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(PauseController::Instance.Get(), first);
}

}  // namespace
}  // namespace bv::test
