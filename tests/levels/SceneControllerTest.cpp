/*
 * Exercises SceneController::GoToScene: moves through the loading scene, direct restarts, refused
 * or repeated requests, delayed loads and the services object that outlives scene changes. StartAt
 * opens a scene directly and empties the records of loads, analytics and interstitials, so a test
 * sees just what its own request caused. GoToScene only begins a move, so frames have to run
 * before the outcome is read, usually through FramesUntilScene. Two small behaviours observe from
 * inside the running scenes: one samples the loading bar, the other checks whether a service
 * exists when its object wakes.
 */
#include "catalogue/TanksManagers.h"
#include "core/EventManager.h"
#include "core/MoneyManager.h"
#include "levels/GameFixture.h"
#include "levels/SceneController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "settings/SettingsManager.h"

namespace bv::test {
namespace {

class SceneControllerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Level9-9 is deliberately absent here, since the test of an unknown scene relies on it not
    // being registered.
    for (const char* name : {"InitScene", "MainScene", "Maps", "Level1-1", "Level1-2"})
      AddSceneWithServices(name);
  }
  // Opens a scene the way the program's start does, then forgets that load.
  void StartAt(const std::string& name) {
    ASSERT_TRUE(SceneManager::LoadScene(name));
    Frames(1);
    loaded.clear();
    Analytics::ClearLogged();
    // The starting scene's own interstitial request is dropped too, which is why later tests can
    // expect exactly one.
    Interstitial::ClearRequests();
  }
  static size_t Interstitials() { return Interstitial::Requests().size(); }
};

// One transition between registered scenes; levelStart tells whether arriving at the destination
// has to be logged as a level start.
struct Move {
  const char* from;
  const char* to;
  bool levelStart;
};

class SceneControllerMoveTest : public SceneControllerTest,
                                public ::testing::WithParamInterface<Move> {};

TEST_P(SceneControllerMoveTest, GoesThroughTheLoadingSceneAndLogsOnlyLevelStarts) {
  StartAt(GetParam().from);
  SceneController::Instance->GoToScene(GetParam().to);
  ASSERT_TRUE(FramesUntilScene(GetParam().to));
  EXPECT_EQ(loaded, (std::vector<std::string>{"LoadScene", GetParam().to}));
  // The expected log is empty or holds the destination alone, so a start logged twice, or for the
  // scene being left, fails as well.
  std::vector<std::string> expected;
  if (GetParam().levelStart) expected.push_back(GetParam().to);
  EXPECT_EQ(Analytics::LevelStarts(), expected);
  // One interstitial, for the destination: none for the loading scene itself.
  EXPECT_EQ(Interstitials(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Moves, SceneControllerMoveTest,
                         ::testing::Values(Move{"MainScene", "Maps", false},
                                           Move{"Maps", "MainScene", false},
                                           Move{"Maps", "Level1-1", true},
                                           Move{"Level1-1", "Level1-2", true},
                                           Move{"Level1-1", "Maps", false}));

TEST_F(SceneControllerTest, RestartingALevelLoadsItDirectlyAndLogsItsStartAgain) {
  StartAt("Level1-1");
  Time::SetTimeScale(0);  // restarted from the pause menu
  for (int restart = 1; restart <= 2; ++restart) {
    // Asking for the scene that is already active is what makes this a restart. Only the first
    // pass begins with time stopped; the second shows that a restart from a running level behaves
    // the same.
    SceneController::Instance->GoToScene("Level1-1");
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Checked inside the loop so that each restart accounts for one start: 1 after the first pass,
    // 2 after the second.
    EXPECT_EQ(Analytics::LevelStarts().size(), static_cast<size_t>(restart));
  }
  EXPECT_EQ(loaded, (std::vector<std::string>{"Level1-1", "Level1-1"}));
  EXPECT_EQ(Analytics::LevelStarts(), (std::vector<std::string>{"Level1-1", "Level1-1"}));
}

TEST_F(SceneControllerTest, ASecondRequestDuringALoadIsIgnored) {
  StartAt("Maps");
  SceneController::Instance->GoToScene("Level1-1");
  // Repeated in the same frame, before the first request can have finished. The third request, two
  // frames later, names another level, so a controller that compared only names would fail here.
  SceneController::Instance->GoToScene("Level1-1");
  Frames(2);
  SceneController::Instance->GoToScene("Level1-2");
  ASSERT_TRUE(FramesUntilScene("Level1-1"));
  // Time for a queued request to surface: had Level1-2 been remembered rather than dropped, it
  // would show up as a further load.
  Frames(30);
  EXPECT_EQ(loaded, (std::vector<std::string>{"LoadScene", "Level1-1"}));
  EXPECT_EQ(Analytics::LevelStarts(), (std::vector<std::string>{"Level1-1"}));
  // Once there, the next request goes through.
  SceneController::Instance->GoToScene("Maps");
  EXPECT_TRUE(FramesUntilScene("Maps"));
}

TEST_F(SceneControllerTest, AnUnknownSceneIsRefusedAndTheCurrentOneStays) {
  StartAt("Maps");
  SceneController::Instance->GoToScene("Level9-9");
  Frames(30);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Maps");
  // The refusal must not leave the controller believing that a load is under way, or this valid
  // request would be ignored as well.
  SceneController::Instance->GoToScene("MainScene");
  EXPECT_TRUE(FramesUntilScene("MainScene"));
}

TEST_F(SceneControllerTest, LeavingAPausedBattleRunsTimeAgain) {
  StartAt("Level1-1");
  Time::SetTimeScale(0);
  SceneController::Instance->GoToScene("Maps");
  ASSERT_TRUE(FramesUntilScene("Maps"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SceneControllerTest, TheDelayedLoadWaitsItsGameSecondsAndStopsDuringAPause) {
  StartAt("InitScene");
  SceneController::Instance->GoToScene("MainScene", 3);
  // Taken straight after the request, so the differences below measure game time since the delay
  // began.
  double startedAt = Time::timeAsDouble();
  Time::SetTimeScale(0);
  // The delay counts scaled time, so no number of frames may use it up while the scale is 0.
  Frames(300);
  EXPECT_TRUE(loaded.empty());
  // The loop also gives up after 4 game seconds, so a load that does not come fails the assertion
  // instead of hanging the test.
  Time::SetTimeScale(1);
  while (loaded.empty() && Time::timeAsDouble() - startedAt < 4) Frames(1);
  ASSERT_EQ(loaded, std::vector<std::string>{"LoadScene"});
  EXPECT_GE(Time::timeAsDouble() - startedAt, 3.0);
  // The load may come up to three frames of 1/60 s late, that is, before 3.05 s.
  EXPECT_LT(Time::timeAsDouble() - startedAt, 3.0 + 3.0 / 60.0);
}

// Watches the loading scene's bar after the routines of each frame have run.
class LoadingBarProbe : public Behaviour {
 public:
  // One sample per frame in which the bar exists, in order; the test reads the last two by
  // position.
  std::vector<float> fills;
  void LateUpdate() override {
    // Frames without a controller or without its anim have no bar to sample, so they add nothing
    // to the list.
    if (!SceneController::Instance || !SceneController::Instance->anim) return;
    Transform* fill = SceneController::Instance->anim->transform()->Find("Fill");
    ASSERT_NE(fill, nullptr);
    fills.push_back(fill->gameObject()->GetComponent<SpriteRenderer>()->fillAmount);
  }
};

TEST_F(SceneControllerTest, TheLoadingBarIsFullWhenTheLoadReportsNinetyPercent) {
  StartAt("MainScene");
  GameObject* watcher = GameObject::Create("Watcher");
  auto* probe = watcher->AddComponent<LoadingBarProbe>();
  // The watcher has to survive the switch from MainScene to the loading scene and on to Maps;
  // otherwise the probe pointer read at the end would dangle.
  DontDestroyOnLoad(watcher);
  SceneController::Instance->GoToScene("Maps");
  ASSERT_TRUE(FramesUntilScene("Maps"));
  // The engine's progress climbs to 0.9 over a few frames, then the scenes switch.
  ASSERT_GE(probe->fills.size(), 3u);
  for (size_t i = 1; i < probe->fills.size(); ++i) EXPECT_GE(probe->fills[i], probe->fills[i - 1]);
  // The last sample but one must still be short of full. A reported progress of 0.9 therefore has
  // to show as 1.0, and not before the final sampled frame.
  EXPECT_LT(probe->fills[probe->fills.size() - 2], 1.0f);
  EXPECT_FLOAT_EQ(probe->fills.back(), 1.0f);
}

TEST_F(SceneControllerTest, ALaterScenesServicesCopyRemovesItselfWhole) {
  StartAt("MainScene");
  std::vector<GameObject*> services = FindAll("Services");
  ASSERT_EQ(services.size(), 1u);
  // Weak handles are compared later, so a services object that was wrongly destroyed shows up as a
  // mismatch rather than a dangling pointer.
  Ref<GameObject> kept = services.front();
  Ref<MoneyManager> wallet = MoneyManager::Instance;

  SceneController::Instance->GoToScene("Maps");
  ASSERT_TRUE(FramesUntilScene("Maps"));
  Frames(1);
  // One object, and the same one as before the move: the copy that came with Maps is gone and the
  // first has outlived both switches.
  EXPECT_EQ(FindAll("Services"), (std::vector<GameObject*>{kept.Get()}));
  EXPECT_EQ(MoneyManager::Instance, wallet);
  // None of the copies' services woke up: no second app-open, subscription or interstitial.
  for (const Analytics::Event& e : Analytics::Logged()) EXPECT_NE(e.name, Analytics::kAppOpen);
  // A copy whose services had subscribed would raise this count to 2.
  EXPECT_EQ(EventManager::SoundSetting.Count(), 1u);
  EXPECT_EQ(Interstitials(), 1u);
}

// A battle object that needs the equipped-tank service, which registers on its first
// frame, as soon as it is created (as the tank spawner does).
class NeedsServiceOnCreation : public Behaviour {
 public:
  bool found = false;
  void Awake() override { found = static_cast<bool>(TanksManagers::Instance); }
};
// Registration lets the scene's JSON create this behaviour from its type name.
BV_COMPONENT(NeedsServiceOnCreation);

TEST_F(SceneControllerTest, ASceneStartedOnItsOwnCreatesItsObjectsAfterTheServicesFirstFrame) {
  AddSceneWithServices(
      "Level1-3", {{{"name", "Spawner"}, {"components", {{{"type", "NeedsServiceOnCreation"}}}}}});

  ASSERT_TRUE(SceneManager::LoadScene("Level1-3"));
  GameObject* spawner = SceneManager::GetActiveScene().Find("Spawner");
  ASSERT_NE(spawner, nullptr);
  // The spawner can be found right after the load, but its Awake may come later, so the result is
  // read only after two frames.
  Frames(2);
  ASSERT_TRUE(spawner->activeSelf());
  EXPECT_TRUE(spawner->GetComponent<NeedsServiceOnCreation>()->found);
}

}  // namespace
}  // namespace bv::test
