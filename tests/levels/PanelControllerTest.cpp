/*
 * Plays battle outcomes through the event manager and checks the result panels, the payment and
 * the progress written to the store. A test prepares stored scores or flags, opens a battle, adds
 * score or earnings, and then raises a win or a defeat. Payment and progress are settled as the
 * event is raised, while the panel appears only after its delay, which is why UntilPanel stands
 * before checks and taps on the panel. The first outcome decides the battle; later ones change
 * nothing.
 */
#include <cmath>

#include "levels/LevelCompleteController.h"
#include "levels/MainLevelManager.h"
#include "levels/OutcomeFixture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiImage.h"

namespace bv::test {
namespace {

using Store = Data_LoaderController;

class PanelControllerTest : public OutcomeFixture {};

// Counts raises of one event.
struct Counter {
  int raised = 0;
  void Hit() { ++raised; }
};

TEST_F(PanelControllerTest, TheLastOfTheCountedEnemiesRaisesLevelCompleteOnce) {
  OpenBattle("Level1-1");
  Counter wins;
  // The handler is kept in a variable because the same one is needed to unsubscribe. It points at
  // a local counter, so it has to be removed before the test returns.
  auto handler = EventManager::LevelCompleteAction::Bind<&Counter::Hit>(&wins);
  EventManager::LevelComplete.Subscribe(handler);
  // Two enemies are announced: the first death leaves one, and the second brings the count to zero
  // and raises the event.
  EventManager::EnemyStart(100);
  EventManager::EnemyStart(100);
  EventManager::DeathEnemy();
  EXPECT_EQ(wins.raised, 0);
  EventManager::DeathEnemy();
  EXPECT_EQ(wins.raised, 1);
  // A kill the count never announced (a wreck hit again) goes below zero and wins nothing.
  EventManager::DeathEnemy();
  EXPECT_EQ(wins.raised, 1);
  EventManager::LevelComplete.Unsubscribe(handler);
}

struct StarCase {
  int best;
  bool a, b, c;
};

TEST_F(PanelControllerTest, WinPanelLightsStarsFromTheBestScoreAgainstTheMaximum) {
  // Against a maximum of 1000, the cases stand on both sides of a quarter (250 and 251) and of two
  // thirds (666 and 667), and on the half itself. Star A goes out again from 500 to 666, where B
  // and C are lit instead, so the stars do not simply add up.
  const StarCase cases[] = {
      {250, false, false, false}, {251, true, false, false}, {500, false, true, true},
      {666, false, true, true},   {667, true, true, true},
  };
  for (const StarCase& s : cases) {
    SCOPED_TRACE(s.best);
    Store::SetInt("Level1-1_bestScore", s.best);
    Store::SetFloat("Level1-1_maxScore", 1000);
    OpenBattle("Level1-1");
    // No score is earned in this battle, so the stored best alone decides the stars.
    EventManager::YourWin();
    UntilPanel();
    ASSERT_TRUE(Panel().LevelCompletePanel->activeInHierarchy());
    ASSERT_EQ(Panel().Stars.size(), 3u);
    const bool lit[] = {s.a, s.b, s.c};
    // Here a lit star is told by full alpha, unlike on the map, where unlit stars are opaque
    // black.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Panel().Stars[i]->color.a == 1.0f, lit[i]) << "star " << i;
  }
}

TEST_F(PanelControllerTest, ATieWithTheStoredBestIsANewHighscore) {
  Store::SetInt("Level1-1_bestScore", 300);
  OpenBattle("Level1-1");
  ScoreController::Instance->AddScore(300);
  EXPECT_EQ(TextOf(ScoreController::Instance->Score), "300");
  EventManager::YourWin();
  UntilPanel();
  EXPECT_EQ(TextOf(Panel().LevelCompleteHighScore), "New Highscore!");
  EXPECT_EQ(Store::GetInt("Level1-1_bestScore"), 300);
}

TEST_F(PanelControllerTest, ALowerScoreShowsTheStoredBest) {
  Store::SetInt("Level1-1_bestScore", 900);
  OpenBattle("Level1-1");
  ScoreController::Instance->AddScore(200);
  EventManager::FailedGame();
  UntilPanel();
  EXPECT_TRUE(Panel().GameOverPanel->activeInHierarchy());
  EXPECT_EQ(TextOf(Panel().GameOverHighScore), "Best Score: 900");
  EXPECT_EQ(Store::GetInt("Level1-1_bestScore"), 900);
}

TEST_F(PanelControllerTest, ADefeatPaysInWhatWasEarnedAndTheFirstOutcomeClosesTheBattle) {
  OpenBattle("Level1-1");
  // Read after the battle has opened, so the checks hold whatever the wallet starts with.
  const int before = Money();
  Earn(120);
  EventManager::FailedGame();
  // The money is there before any frame runs, so leaving during the panel's delay cannot lose it.
  EXPECT_EQ(Money(), before + 120);
  EXPECT_EQ(TextOf(Panel().GameOverEarnedMoney), "120");
  // The last enemy falls to a shell still in flight: no second payment, no win written.
  EventManager::YourWin();
  EventManager::FailedGame();
  UntilPanel();
  EXPECT_EQ(Money(), before + 120);
  EXPECT_EQ(Panel().outcome, PanelController::Outcome::defeat);
  EXPECT_FALSE(Panel().LevelCompletePanel->activeInHierarchy());
  EXPECT_FALSE(Store::GetBool("Level1-1_levelComplete"));
  // With no video to offer, the doubling button is not shown.
  EXPECT_FALSE(Panel().GameOverRewardButtom->gameObject()->activeSelf());
}

TEST_F(PanelControllerTest, AWinPaysInOnceAndOpensTheNextLevel) {
  OpenBattle("Level1-1");
  const int before = Money();
  Earn(75);
  EventManager::YourWin();
  // The reverse order of the test above: a defeat after the win neither pays again nor takes back
  // the progress.
  EventManager::FailedGame();
  EXPECT_EQ(Money(), before + 75);
  EXPECT_TRUE(Store::GetBool("Level1-1_levelComplete"));
  EXPECT_TRUE(Store::GetBool("Level1-2_enableLevel"));
  EXPECT_EQ(Panel().nextLevel, "Level1-2");
}

TEST_F(PanelControllerTest, CompletingTheLastRealLevelOpensTheOneAfterAndItsButtonGoesToTheMap) {
  OpenBattle("Level1-20");
  EventManager::YourWin();
  UntilPanel();
  EXPECT_TRUE(Store::GetBool("Level1-20_levelComplete"));
  EXPECT_TRUE(Store::GetBool("Level1-21_enableLevel"));
  // Level1-21 ends the authored list. It is opened in the store like any other next level, yet the
  // button leads to the map.
  Tap("Next");
  EXPECT_TRUE(FramesUntilScene("Maps"));
}

TEST_F(PanelControllerTest, TheNextLevelButtonOfANextLevelWithoutABattleSceneGoesToTheMap) {
  OpenBattle("Level1-4");
  EventManager::YourWin();
  UntilPanel();
  // The expectation depends on the game's content: it holds only while Level1-5 has no scene, so
  // the test steps aside once there is one.
  if (SceneManager::SceneExists("Level1-5")) GTEST_SKIP() << "Level1-5 has its battle scene now";
  Tap("Next");
  EXPECT_TRUE(FramesUntilScene("Maps"));
}

TEST_F(PanelControllerTest, TheDefeatPanelLocksTheNextLevelButtonUntilThatLevelIsOpen) {
  for (bool open : {false, true}) {
    SCOPED_TRACE(open);
    // Written before the battle opens in each pass, so the second pass does not inherit the first
    // one's state.
    Store::SetBool("Level1-2_enableLevel", open);
    OpenBattle("Level1-1");
    EventManager::FailedGame();
    UntilPanel();
    Button& next = *Panel().GameOverNextLevel;
    EXPECT_EQ(next.interactable, open);
    // The colour is on the button's first child, so a change to the button's child order would
    // break this lookup.
    auto* face = next.transform()->GetChild(0)->gameObject()->GetComponent<UiImage>();
    ASSERT_NE(face, nullptr);
    const Color locked(79 / 255.0f, 79 / 255.0f, 70 / 255.0f, 1);
    EXPECT_EQ(face->color, open ? Color(1, 1, 1, 1) : locked);
    // While the level is locked the name stays empty, so the panel holds no level to go to.
    EXPECT_EQ(Panel().nextLevel, open ? "Level1-2" : "");
  }
}

TEST_F(PanelControllerTest, RetryLoadsTheSameBattleAgain) {
  OpenBattle("Level1-1");
  EventManager::FailedGame();
  UntilPanel();
  loaded.clear();
  Tap("Retry");
  Frames(2);
  // The exact list shows that a retry reloads the battle directly, without the loading screen in
  // between.
  EXPECT_EQ(loaded, std::vector<std::string>{"Level1-1"});
}

TEST(MainLevelManagerList, RunsFromTheFirstLevelToTheOnePastTheLast) {
  const std::vector<std::string> list = MainLevelManager::LoadAuthoredList();
  ASSERT_EQ(list.size(), 21u);
  EXPECT_EQ(list.front(), "Level1-1");
  // Index 19 is the twentieth level; index 20 holds the extra name past it, which makes 21
  // entries.
  EXPECT_EQ(list[19], "Level1-20");
  EXPECT_EQ(list.back(), MainLevelManager::kLastLevel);
}

}  // namespace
}  // namespace bv::test
