/*
 * Plays the rewarded video of the out-of-shells offer over a loaded battle and checks what it pays
 * and what it holds still. The tests load the level, wait for an advert, open the offer by event
 * and tap its video button. State recorded as the advert opens is compared after real time has
 * passed under it, then again once the advert has closed. The second test overlaps the advert with
 * a loss of focus, since both stop time and closing one must not undo the other.
 */
#include <map>

#include "battle/BattleFixture.h"
#include "combat/Hp_Controller.h"
#include "combat/Hp_Controller_Enemy.h"
#include "levels/PanelController.h"
#include "levels/PauseController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "support/LocalAdverts.h"

namespace battle_test {
namespace {

using bv::test::LocalAdverts;

// The ten-shell video of the out-of-shells offer, in the real first battle.
class ShellVideoTest : public BattleFixture {
 protected:
  // Where every enemy stands, by object.
  static std::map<bv::GameObject*, bv::Vector3> EnemyPositions() {
    // Keyed by object, so two snapshots are equal only when the same enemies are active at exactly
    // the same positions; one that appears or dies changes the map too.
    std::map<bv::GameObject*, bv::Vector3> out;
    for (bv::Scene* scene : bv::Engine::LoadedScenes())
      for (auto& o : scene->objects())
        if (o->GetComponent<Hp_Controller_Enemy>() && o->activeInHierarchy())
          out[o.get()] = o->transform()->position();
    return out;
  }
  static void TapObject(bv::GameObject* go) {
    ASSERT_NE(go, nullptr);
    // The panel may have just opened, so the layout is brought up to date before the button's
    // screen position is read.
    bv::Canvas::ForceUpdateCanvases();
    const bv::Vector2 at = go->GetComponent<bv::RectTransform>()->ScreenCentre();
    bv::Input::InjectTouch(1, at, bv::TouchPhase::Began);
    // Press and release fall in separate frames, so the button sees the touch begin and then end.
    Frames(1);
    bv::Input::InjectTouch(1, at, bv::TouchPhase::Ended);
    Frames(1);
  }

  LocalAdverts ads;
};

TEST_F(ShellVideoTest, TheVideoGivesTenShellsOfTheOfferedTypeAndTheBattleHoldsStillMeanwhile) {
  ASSERT_TRUE(LoadLevel());
  ads.UntilLoaded();
  Frames(120);  // the enemies are awake and shooting
  EventManager::OutAmm();
  PanelController& panel = *PanelController::Instance;
  ASSERT_TRUE(panel.PanelOutAmunition->activeInHierarchy());
  ASSERT_TRUE(panel.BtnRewardOutAmunition->IsInteractable());
  // The key is built from the type on offer, so the test follows whichever shell the panel chose.
  const std::string key = AmmunationController::CountKey(panel.offeredShell, 1);
  const int stock = Data_LoaderController::GetInt(key);

  TapObject(panel.BtnRewardOutAmunition->gameObject());
  ASSERT_TRUE(ads->IsShowing());
  const auto enemies = EnemyPositions();
  // With no enemies the later comparison would hold trivially and prove nothing.
  ASSERT_FALSE(enemies.empty());
  const bv::Vector3 tank = Tank()->transform()->position();
  const float hp = Tank()->GetComponent<Hp_Controller>()->hp;
  const double gameTime = bv::Time::timeAsDouble();
  // Swipes at the battle under the advert reach nothing.
  Swipe(1, {{200, 300}, {150, 250}, {100, 200}});
  // The advert keeps running for these seconds while the game clock must not advance at all, hence
  // the exact comparisons that follow.
  LocalAdverts::Seconds(1.5f);
  EXPECT_EQ(bv::Time::timeAsDouble(), gameTime);
  EXPECT_EQ(EnemyPositions(), enemies);
  EXPECT_EQ(Tank()->transform()->position(), tank);
  EXPECT_EQ(Tank()->GetComponent<Hp_Controller>()->hp, hp);
  // Nothing is paid for merely opening the video; the ten shells come only after it has been
  // watched to the end.
  EXPECT_EQ(Data_LoaderController::GetInt(key), stock);

  ads.WatchToTheEnd();
  EXPECT_EQ(Data_LoaderController::GetInt(key), stock + 10);
  EXPECT_FALSE(panel.PanelOutAmunition->activeInHierarchy());
  EXPECT_EQ(bv::Time::timeScale(), 1);

  // Out again straight away: the video button comes back once the next video is ready.
  EventManager::OutAmm();
  // The video just watched is used up, so the button stays disabled until another has loaded.
  EXPECT_FALSE(panel.BtnRewardOutAmunition->IsInteractable());
  ads.UntilLoaded();
  Frames(1);
  EXPECT_TRUE(panel.BtnRewardOutAmunition->IsInteractable());
}

TEST_F(ShellVideoTest, AGameThatPausesBehindTheVideoIsStillPausedWhenItCloses) {
  ASSERT_TRUE(LoadLevel());
  ads.UntilLoaded();
  EventManager::OutAmm();
  TapObject(PanelController::Instance->BtnRewardOutAmunition->gameObject());
  ASSERT_TRUE(ads->IsShowing());
  // Focus is lost while the advert already holds time at 0, so two causes of the stop overlap.
  bv::Engine::SendApplicationFocus(false);  // the player switched windows
  Frames(10);
  ads.TapButton();
  EXPECT_FALSE(ads->IsShowing());
  // Closing the advert must not restore a scale of 1, because the pause that began behind it is
  // still in force.
  EXPECT_EQ(bv::Time::timeScale(), 0);
  ASSERT_TRUE(PauseController::Instance);
  EXPECT_TRUE(PauseController::Instance->isGlobalPause);
}

}  // namespace
}  // namespace battle_test
