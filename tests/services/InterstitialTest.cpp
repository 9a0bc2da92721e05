/*
 * Exercises the static advert facade: requests go into a bounded record, and callbacks registered
 * through chained calls wait for one of its static events to be raised. Most tests raise those
 * events by hand, playing the part of the advertising side. One test instead attaches a local
 * advert source and follows what it shows into the analytics log. The last fixture taps real
 * buttons and reads the resulting requests. Requests and callbacks are static state, which is why
 * several tests clear the record before comparing it.
 */
#include "levels/GameFixture.h"
#include "platform/input/Screen.h"
#include "services/Analytics.h"
#include "services/Interstitial.h"
#include "support/LocalAdverts.h"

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

// A long session asks for an interstitial on every scene load; the record must not grow for ever.
TEST_F(InterstitialTest, TheRequestRecordKeepsOnlyTheLatest) {
  Interstitial::ClearRequests();
  // Overfills the record threefold, then adds one request of the other kind. That one must be at
  // the back, while the front still holds an interstitial, which needs a limit of at least two.
  for (size_t i = 0; i < 3 * Interstitial::kRequestsKept; ++i) Interstitial::ShowInterstitial();
  Interstitial::ShowRewardedVideo();
  ASSERT_EQ(Interstitial::Requests().size(), Interstitial::kRequestsKept);
  EXPECT_EQ(Interstitial::Requests().back(), "ShowRewardedVideo");
  EXPECT_EQ(Interstitial::Requests().front(), "ShowInterstitial");
}

TEST_F(InterstitialTest, OnlyTheLatestRewardCallbackWaitsAndItRunsOnce) {
  int doubled = 0, coins = 0;
  // The show call returns the facade, so the callback is attached after the request is made. Two
  // separate counters reveal which of the two callbacks gets run.
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([&] { ++doubled; });
  // Closed early: nothing granted; asking again replaces the waiting callback.
  Interstitial::onRewardedVideoClosed.Raise();
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([&] { ++coins; });
  EXPECT_EQ(Interstitial::onRewardedVideoRewarded.Count(), 1u);
  Interstitial::onRewardedVideoRewarded.Raise();
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(coins, 1);
  // A second raise finds nobody waiting, so the count stays at 1 and a reward is not paid twice.
  Interstitial::onRewardedVideoRewarded.Raise();
  EXPECT_EQ(coins, 1);
  EXPECT_EQ(Interstitial::PendingCallbacks(), 0u);
  EXPECT_EQ(Interstitial::Requests(),
            (std::vector<std::string>{"ShowRewardedVideo", "ShowRewardedVideo"}));
}

TEST_F(InterstitialTest, ASceneLoadDropsEveryWaitingCallback) {
  AddScene("Maps", nlohmann::json::array());
  int paid = 0, closed = 0;
  // One callback of each kind is left waiting, so the pending count of 0 after the load covers
  // both lists. Raising both events afterwards proves that neither still runs.
  Interstitial::instance().OnRewardedVideoRewarded([&] { ++paid; }).OnRewardedVideoClosed([&] {
    ++closed;
  });
  SceneManager::LoadScene("Maps");
  EXPECT_EQ(Interstitial::PendingCallbacks(), 0u);
  Interstitial::onRewardedVideoRewarded.Raise();
  Interstitial::onRewardedVideoClosed.Raise();
  EXPECT_EQ(paid + closed, 0);
}

TEST_F(InterstitialTest, OneShotsThatRemoveThemselvesLetTheOthersOfTheSameRaiseRun) {
  Interstitial& facade = Interstitial::instance();
  int ran = 0;
  // Unlike reward callbacks, ready callbacks add up instead of replacing each other. Each removes
  // itself while the event is being raised, so the walk over the list must not skip a neighbour:
  // three run on the first raise and none on the second.
  facade.OnRewardedVideoReady([&] { ++ran; })
      .OnRewardedVideoReady([&] { ++ran; })
      .OnRewardedVideoReady([&] { ++ran; });
  Interstitial::onRewardedVideoReady.Raise();
  EXPECT_EQ(ran, 3);
  Interstitial::onRewardedVideoReady.Raise();
  EXPECT_EQ(ran, 3);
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

TEST_F(InterstitialTest, WithoutAnAdvertisingSideShowsDoNothingAndNoCallbackRuns) {
  int paid = 0;
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([&] { ++paid; });
  Interstitial::ShowInterstitial();
  Frames(10);
  EXPECT_FALSE(Interstitial::IsRewardedVideoLoaded());
  EXPECT_EQ(paid, 0);
}

TEST_F(InterstitialTest, WhatTheAdvertisingSideShowsIsLoggedAsInterAndReward) {
  AddSceneWithServices("Maps");
  LocalAdverts ads;
  ASSERT_TRUE(SceneManager::LoadScene("Maps"));
  ads.UntilLoaded();
  // Emptied once the scene and the advert are loaded, so events logged during loading stay out of
  // the exact comparison below.
  Analytics::ClearLogged();
  Interstitial::ShowRewardedVideo();
  ads.TapButton();
  // The rewarded advert gets thirty seconds to run its course before the interstitial is
  // requested.
  LocalAdverts::Seconds(30);
  Interstitial::ShowInterstitial();
  ASSERT_TRUE(ads->IsShowing());
  std::vector<std::string> names;
  for (const Analytics::Event& e : Analytics::Logged()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Reward", "Inter"}));
  EXPECT_EQ(Analytics::Logged().front().parameters.front().second, "Maps");
}

}  // namespace
}  // namespace bv::test

namespace bv::test {
namespace {

class TestAdsTest : public GameFixture {};

TEST_F(TestAdsTest, ItsButtonsAskForAnInterstitialAndAVideoThatPaysNothing) {
  Screen::SetSize(1280, 720);
  // Builds a button anchored to the middle of its parent. At 300 wide with offsets of -300 and
  // 300, the two leave a gap of 300, so a tap cannot land on both. The id is what the component's
  // "#Inter" and "#Reward" references point to.
  auto button = [](const char* name, float x) {
    return nlohmann::json{{"name", name},
                          {"id", name},
                          {"components",
                           {{{"type", "RectTransform"},
                             {"anchorMin", {0.5, 0.5}},
                             {"anchorMax", {0.5, 0.5}},
                             {"anchoredPosition", {x, 0}},
                             {"sizeDelta", {300, 120}}},
                            {{"type", "Image"}},
                            {{"type", "Button"}}}}};
  };
  AddSceneWithServices(
      "Ads",
      nlohmann::json::array(
          {{{"template", "ui/Canvas"},
            {"name", "Canvas"},
            {"components", {{{"type", "TestAds"}, {"Inter", "#Inter"}, {"Reward", "#Reward"}}}},
            {"children", {button("Inter", -300), button("Reward", 300)}}}}));
  ASSERT_TRUE(SceneManager::LoadScene("Ads"));
  Frames(3);
  Interstitial::ClearRequests();
  Tap("Inter");
  Tap("Reward");
  EXPECT_EQ(Interstitial::Requests(),
            (std::vector<std::string>{"ShowInterstitial", "ShowRewardedVideo"}));
  // The reward button asks for a video without attaching a callback, so watching it grants
  // nothing.
  EXPECT_EQ(Interstitial::PendingCallbacks(), 0u);
}

}  // namespace
}  // namespace bv::test
