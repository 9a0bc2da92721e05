#include "levels/GameFixture.h"
#include "services/Interstitial.h"

namespace bv::test {
namespace {

class InterstitialTest : public GameFixture {};

TEST_F(InterstitialTest, TheFacadeIsMadeOnFirstUseAndOutlivesSceneChanges) {
  AddScene("A", nlohmann::json::array());
  Interstitial* facade = &Interstitial::instance();
  EXPECT_EQ(&Interstitial::instance(), facade);
  SceneManager::LoadScene("A");
  EXPECT_EQ(&Interstitial::instance(), facade);
}

TEST_F(InterstitialTest, ARewardCallbackRunsOnceOnTheNextGrantWhicheverScreenAsked) {
  int doubled = 0, coins = 0;
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([&] { ++doubled; });
  // Closed early: nothing granted, the callback waits.
  Interstitial::onRewardedVideoClosed.Raise();
  EXPECT_EQ(doubled, 0);
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([&] { ++coins; });
  Interstitial::onRewardedVideoRewarded.Raise();
  EXPECT_EQ(doubled, 1);
  EXPECT_EQ(coins, 1);
  Interstitial::onRewardedVideoRewarded.Raise();
  EXPECT_EQ(doubled, 1);
  EXPECT_EQ(coins, 1);
  EXPECT_EQ(Interstitial::onRewardedVideoRewarded.Count(), 0u);
  EXPECT_EQ(Interstitial::Requests(),
            (std::vector<std::string>{"ShowRewardedVideo", "ShowRewardedVideo"}));
}

TEST_F(InterstitialTest, ReadyAndStartCallbacksTrackWhetherAVideoIsAvailable) {
  Interstitial& facade = Interstitial::instance();
  bool ready = false, started = false;
  facade.OnRewardedVideoReady([&] { ready = true; }).OnRewardedVideoStart([&] { started = true; });
  Interstitial::onRewardedVideoReady.Raise();
  EXPECT_TRUE(ready);
  EXPECT_TRUE(facade._isRewardedVideoReady);
  Interstitial::onRewardedVideoStart.Raise();
  EXPECT_TRUE(started);
  EXPECT_FALSE(facade._isRewardedVideoReady);
}

}  // namespace
}  // namespace bv::test
