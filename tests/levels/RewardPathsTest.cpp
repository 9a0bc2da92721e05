#include "levels/OutcomeFixture.h"
#include "platform/engine/Time.h"
#include "services/Interstitial.h"
#include "support/LocalAdverts.h"

namespace bv::test {
namespace {

// The doubling video of the result panels, paid through the local advertising side.
class RewardPathsTest : public OutcomeFixture {
 protected:
  static void TapObject(GameObject* go) {
    ASSERT_NE(go, nullptr);
    Canvas::ForceUpdateCanvases();
    const Vector2 at = go->GetComponent<RectTransform>()->ScreenCentre();
    Input::InjectTouch(1, at, TouchPhase::Began);
    Frames(1);
    Input::InjectTouch(1, at, TouchPhase::Ended);
    Frames(1);
  }
  // A battle won with 120 earned, the win panel up and a video ready.
  void WinWith120() {
    OpenBattle("Level1-1");
    ads.UntilLoaded();
    before = Money();
    Earn(120);
    EventManager::YourWin();
    UntilPanel();
    ASSERT_EQ(Money(), before + 120);
    ASSERT_TRUE(Doubling()->gameObject()->activeInHierarchy());
  }
  static Button* Doubling() { return Panel().LevelRewardButtom.Get(); }

  LocalAdverts ads;
  int before = 0;
};

TEST_F(RewardPathsTest, AWatchedDoublingVideoPaysTheEarnedMoneyOnceMoreAndHidesItsButton) {
  WinWith120();
  EXPECT_EQ(TextOf(Panel().LevelCompleteEarnedMoney), "120");
  TapObject(Doubling()->gameObject());
  ASSERT_TRUE(ads->IsShowing());
  ads.WatchToTheEnd();
  EXPECT_EQ(Money(), before + 240);
  EXPECT_EQ(TextOf(Panel().LevelCompleteEarnedMoney), "240");
  EXPECT_FALSE(Doubling()->gameObject()->activeInHierarchy());
  // The next video loads, and the button stays gone.
  LocalAdverts::Seconds(2);
  EXPECT_FALSE(Doubling()->gameObject()->activeInHierarchy());
  EXPECT_EQ(Money(), before + 240);
}

TEST_F(RewardPathsTest, ClosedEarlyItPaysNothingAndAskingAgainPaysOnlyOnce) {
  WinWith120();
  TapObject(Doubling()->gameObject());
  ads.TapButton();
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_EQ(Money(), before + 120);
  // No video for a moment: the button waits rather than doing nothing.
  EXPECT_FALSE(Doubling()->interactable);
  ads.UntilLoaded();
  Frames(1);
  ASSERT_TRUE(Doubling()->IsInteractable());
  TapObject(Doubling()->gameObject());
  ads.WatchToTheEnd();
  EXPECT_EQ(Money(), before + 240);
}

TEST_F(RewardPathsTest, APendingDoublingCallbackDoesNotPayAfterTheSceneChanges) {
  WinWith120();
  TapObject(Doubling()->gameObject());
  ads.TapButton();  // closed early: its callback would wait for the next reward
  Tap("Map");
  ASSERT_TRUE(FramesUntilScene("Maps"));
  EXPECT_EQ(Interstitial::PendingCallbacks(), 0u);
  const int onTheMap = Money();
  ads.UntilLoaded();
  Interstitial::ShowRewardedVideo();  // a video from a screen that pays nothing
  ads.WatchToTheEnd();
  EXPECT_EQ(Money(), onTheMap);
}

TEST_F(RewardPathsTest, ADefeatOffersTheDoublingVideoToo) {
  OpenBattle("Level1-1");
  ads.UntilLoaded();
  before = Money();
  Earn(50);
  EventManager::FailedGame();
  UntilPanel();
  ASSERT_TRUE(Panel().GameOverRewardButtom->gameObject()->activeInHierarchy());
  TapObject(Panel().GameOverRewardButtom->gameObject());
  ads.WatchToTheEnd();
  EXPECT_EQ(Money(), before + 100);
  EXPECT_EQ(TextOf(Panel().GameOverEarnedMoney), "100");
}

}  // namespace
}  // namespace bv::test
