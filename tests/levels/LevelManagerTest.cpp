/*
 * Each test drives the level map with injected touches and then checks which scenes were loaded,
 * how the map looks or what the store holds. Saved progress and shell counts are written before
 * OpenMap, so that the map finds them when it starts. Loads are read from the fixture's `loaded`
 * list, which OpenMap empties once the map is up. Two levels are replaced by scenes that carry
 * just the services where a test needs no real battle behind them.
 */
#include "catalogue/TanksManagers.h"
#include "garage/FirstFreeShell.h"
#include "garage/ShopManager.h"
#include "garage/ShopTabController.h"
#include "garage/TanksItem.h"
#include "levels/AttentionShellCount.h"
#include "levels/GameFixture.h"
#include "levels/LevelItemController.h"
#include "levels/LevelManager.h"
#include "levels/SceneController.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "player/AmmunationController.h"
#include "player/ItemShell.h"

namespace bv::test {
namespace {

using Store = Data_LoaderController;

// The real level map, reached from the real main menu, driven by taps.
class LevelManagerTest : public GameFixture {
 protected:
  // A failed ASSERT in here ends this helper and not the calling test, as GoogleTest's fatal
  // checks return from the current function.
  void OpenMap() {
    ASSERT_TRUE(SceneManager::LoadScene("MainScene"));
    Frames(3);
    Tap("Play");
    ASSERT_TRUE(FramesUntilScene("Maps"));
    Frames(3);
    ASSERT_TRUE(LevelManager::Instance);
    // The loads of the menu and the map are dropped, so LevelLoads and loaded.empty() see just
    // what the test itself causes.
    loaded.clear();
    Analytics::ClearLogged();
  }
  // Points into the manager's own list, or is null when no level has that name. The pointer must
  // not be kept once the map scene is left.
  static LevelItem* Level(const std::string& name) {
    for (LevelItem& l : LevelManager::Instance->item)
      if (l.Name == name) return &l;
    return nullptr;
  }
  // The layout is brought up to date before the centre is read. The named object must exist, since
  // the result of Find is used unchecked.
  static Vector2 At(const std::string& name) {
    Canvas::ForceUpdateCanvases();
    return GameObject::Find(name)->GetComponent<RectTransform>()->ScreenCentre();
  }
  // Lets the cursor's move and the loading screen play out.
  static void Settle(int frames = 240) { Frames(frames); }
  // Counts from the last clear of `loaded`, so a level loaded twice by mistake shows as 2.
  int LevelLoads(const std::string& name) const {
    return static_cast<int>(std::count(loaded.begin(), loaded.end(), name));
  }
};

// No shell count is stored beforehand, so the 20 shells in the battle can come from nothing but
// the free stock. They are also enough to pass the map's shell check without a warning.
TEST_F(LevelManagerTest, AFreshSaveGoesFromTheMenuIntoLevel1_1WithTheFreeShells) {
  OpenMap();
  ASSERT_EQ(LevelManager::Instance->item.size(), 21u);
  EXPECT_TRUE(Level("Level1-1")->enableLevel);
  EXPECT_FALSE(Level("Level1-2")->enableLevel);
  EXPECT_EQ(LevelManager::Instance->EndSelectedLevel.Get(), GameObject::Find("Level1-1"));
  // The maximum scores are stored on the first map start, so the battle's stars have a scale.
  EXPECT_EQ(Store::GetFloat("Level1-1_maxScore"), 325.0f);
  EXPECT_EQ(Store::GetFloat("Level1-21_maxScore"), Level("Level1-21")->maxScore);

  Tap("Level1-1");
  ASSERT_TRUE(FramesUntilScene("Level1-1"));
  Frames(3);
  ASSERT_TRUE(AmmunationController::instance);
  ASSERT_FALSE(AmmunationController::instance->itemShell.empty());
  auto* slot = AmmunationController::instance->itemShell.front()->GetComponent<ItemShell>();
  EXPECT_EQ(slot->countShell, 20);
  EXPECT_TRUE(Store::GetBool(FirstFreeShell::kKey));
}

// Completing a level and opening the next are two separate keys in the store, so both are written,
// as after a win.
TEST_F(LevelManagerTest, AWinOpensTheNextLevelWithItsStarsFromTheStoredBestScore) {
  AddSceneWithServices("Level1-2");
  Store::SetBool("Level1-1_levelComplete", true);
  Store::SetBool("Level1-2_enableLevel", true);
  Store::SetInt("Level1-1_bestScore", 200);
  OpenMap();
  LevelItem* first = Level("Level1-1");
  ASSERT_TRUE(first->levelComplete);
  auto* looks = first->item->GetComponent<LevelItemController>();
  // 200 of 325: at least half, not above 525, so stars B and C.
  ASSERT_EQ(looks->Stars.size(), 3u);
  // Index 0 is the star not earned and is drawn black; 1 and 2 are stars B and C, drawn white.
  EXPECT_EQ(looks->Stars[0]->color, Color(0, 0, 0, 1));
  EXPECT_EQ(looks->Stars[1]->color, Color(1, 1, 1, 1));
  EXPECT_EQ(looks->Stars[2]->color, Color(1, 1, 1, 1));
  EXPECT_TRUE(looks->LevelComplete->activeSelf());
  EXPECT_FALSE(looks->FirstBlock->activeSelf());
  EXPECT_EQ(LevelManager::Instance->EndSelectedLevel.Get(), GameObject::Find("Level1-2"));
  // A stored maximum is the store's, not the list's.
  EXPECT_EQ(Store::GetFloat("Level1-1_maxScore"), 325.0f);
}

TEST_F(LevelManagerTest, ALockedLevelShakesAndLoadsNothing) {
  OpenMap();
  Transform* locked = GameObject::Find("Level1-3")->transform();
  Input::InjectTouch(1, At("Level1-3"), TouchPhase::Began);
  Frames(1);
  Input::InjectTouch(1, At("Level1-3"), TouchPhase::Ended);
  // The scale has to be sampled while the shake is still running. After Settle it must be back at
  // exactly 1, or repeated taps would leave the button smaller.
  Frames(4);
  EXPECT_LT(locked->localScale().x, 1.0f);
  Settle();
  EXPECT_EQ(locked->localScale().x, 1.0f);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Maps");
}

// Six moves of 15 to the left take the finger 90 away from where it went down, which is what turns
// the touch into a drag.
TEST_F(LevelManagerTest, ADragThatStartsOnALevelScrollsTheMapInstead) {
  OpenMap();
  Vector2 from = At("Level1-1");
  Input::InjectTouch(1, from, TouchPhase::Began);
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    Input::InjectTouch(1, from + Vector2{-15.0f * i, 0}, TouchPhase::Moved);
    Frames(1);
  }
  // Back over the same button before letting go: still a drag, not a tap.
  Input::InjectTouch(1, from, TouchPhase::Moved);
  Frames(1);
  // The position is read again because the scroll may have shifted the button. The finger must
  // lift on the button, so that the drag alone explains why nothing loads.
  Input::InjectTouch(1, At("Level1-1"), TouchPhase::Ended);
  Settle();
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Maps");
}

// Two fingers press and release in the same frames, so the level gets two taps before a load can
// have changed the scene.
TEST_F(LevelManagerTest, TwoTapsOnTheSelectedLevelLoadItOnce) {
  OpenMap();
  Vector2 at = At("Level1-1");
  Input::InjectTouch(1, at, TouchPhase::Began);
  Input::InjectTouch(2, at, TouchPhase::Began);
  Frames(1);
  Input::InjectTouch(1, at, TouchPhase::Ended);
  Input::InjectTouch(2, at, TouchPhase::Ended);
  Frames(1);
  // And a late third while the loading screen comes up.
  Input::InjectTouch(1, at, TouchPhase::Began);
  Frames(1);
  Input::InjectTouch(1, at, TouchPhase::Ended);
  ASSERT_TRUE(FramesUntilScene("Level1-1"));
  Frames(30);
  EXPECT_EQ(LevelLoads("Level1-1"), 1);
  // The start must be logged once as well: a second log entry would count a battle that was never
  // played.
  EXPECT_EQ(Analytics::LevelStarts(), (std::vector<std::string>{"Level1-1"}));
}

TEST_F(LevelManagerTest, TwoLoadsAskedForInOneFrameLoadOnce) {
  OpenMap();
  // Both inside one frame, as a tap and the cursor's arrival would come.
  for (int i = 0; i < 2; ++i) {
    // A delay of 0 leaves both calls to the tween update instead of running them here. Instance is
    // checked inside the callback because the map may be gone by then.
    Tween::DelayedCall(0, [] {
      if (LevelManager::Instance) LevelManager::Instance->LoadLevel(GameObject::Find("Level1-1"));
    });
  }
  ASSERT_TRUE(FramesUntilScene("Level1-1"));
  Frames(30);
  EXPECT_EQ(LevelLoads("Level1-1"), 1);
  EXPECT_EQ(Analytics::LevelStarts(), (std::vector<std::string>{"Level1-1"}));
}

// Level1-3 is open too, so the cursor starts away from both tapped levels and each tap has to move
// it.
TEST_F(LevelManagerTest, ANewerTapTakesTheCursorAndTheOlderMoveLoadsNothing) {
  AddSceneWithServices("Level1-2");
  AddSceneWithServices("Level1-3");
  for (const char* l : {"Level1-1", "Level1-2"})
    Store::SetBool(std::string(l) + "_levelComplete", true);
  Store::SetBool("Level1-3_enableLevel", true);
  Store::SetBool("Level1-2_enableLevel", true);
  Store::SetBool(FirstFreeShell::kKey, true);
  // 40 shells keep the shell warning out of the way, and the flag above stops the free stock from
  // changing that count.
  Store::SetInt(AmmunationController::CountKey(1, 1), 40);
  OpenMap();
  Tap("Level1-1");
  // Long enough for the first move to be under way, but not finished, when the second tap comes.
  Frames(20);
  Tap("Level1-2");
  Settle();
  EXPECT_EQ(LevelLoads("Level1-1"), 0);
  EXPECT_EQ(LevelLoads("Level1-2"), 1);
}

struct ShellCase {
  int count;
  bool loads;
  // This and cancelShown are compared just for the cases that do not load.
  bool warning;
  bool cancelShown;
};

class LevelManagerShellTest : public LevelManagerTest,
                              public ::testing::WithParamInterface<ShellCase> {};

// With the free stock marked as given, the count stays as the case sets it. If the 30 shells of
// type 9 were counted, 15 would become 45 and 0 would become 30, and both cases would load.
TEST_P(LevelManagerShellTest, TheShellCheckLoadsOrWarns) {
  Store::SetBool(FirstFreeShell::kKey, true);
  Store::SetInt(AmmunationController::CountKey(1, 1), GetParam().count);
  // A shell of another caliber does not count.
  Store::SetInt(AmmunationController::CountKey(9, 1), 30);
  OpenMap();
  Tap("Level1-1");
  Settle(60);
  EXPECT_EQ(LevelLoads("Level1-1") == 1 || SceneManager::GetActiveSceneName() == "Level1-1",
            GetParam().loads);
  // After a load the map and its warning panel are gone, so the panel is looked at just when the
  // level stayed closed.
  if (!GetParam().loads) {
    ASSERT_TRUE(AttentionShellCount::Instance);
    EXPECT_EQ(AttentionShellCount::Instance->PanelAttention->activeSelf(), GetParam().warning);
    EXPECT_EQ(AttentionShellCount::Instance->Cancel->gameObject()->activeSelf(),
              GetParam().cancelShown);
  }
}

// The limit lies between 15 and 16. With 15 the player is warned but may go on through Cancel;
// with 0 that button is hidden, as there is nothing to fight with.
INSTANTIATE_TEST_SUITE_P(Counts, LevelManagerShellTest,
                         ::testing::Values(ShellCase{16, true, false, false},
                                           ShellCase{15, false, true, true},
                                           ShellCase{0, false, true, false}));

// 5 is low enough for the warning and above 0, so the Cancel button, which here means playing
// anyway, is there to tap.
TEST_F(LevelManagerTest, PlayAnywayFromTheWarningLoadsTheLevel) {
  Store::SetBool(FirstFreeShell::kKey, true);
  Store::SetInt(AmmunationController::CountKey(1, 1), 5);
  OpenMap();
  Tap("Level1-1");
  Frames(5);
  Tap("Cancel");
  ASSERT_TRUE(FramesUntilScene("Level1-1"));
}

}  // namespace
}  // namespace bv::test
