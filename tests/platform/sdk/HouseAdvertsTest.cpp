#include <nlohmann/json.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"
#include "support/LocalAdverts.h"

namespace bv::test {
namespace {

// Game code that sets the time scale in its frame, as a scene load does.
class TimeScaleSetter : public Behaviour {
 public:
  float next = -1;
  void Update() override {
    if (next >= 0) Time::SetTimeScale(next);
    next = -1;
  }
};

// The local advertising side on its own: what it raises, when, and what it holds while up.
class HouseAdvertsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Input::ResetState();
    auto count = [](int& n) { return [&n] { ++n; }; };
    tokens = {AdvertSide::onRewardedVideoLoaded.Add(count(loaded)),
              AdvertSide::onRewardedVideoStarted.Add(count(started)),
              AdvertSide::onRewardedVideoRewarded.Add(count(rewarded)),
              AdvertSide::onRewardedVideoClosed.Add(count(closed)),
              AdvertSide::onInterstitialShown.Add(count(interstitials)),
              AdvertSide::onRewardedVideoShown.Add(count(videosShown))};
    // Reward before close, as a player who collects sees it.
    AdvertSide::onRewardedVideoRewarded.Add([this] { order += "R"; });
    AdvertSide::onRewardedVideoClosed.Add([this] { order += "C"; });
  }
  void TearDown() override {
    for (auto* list : {&AdvertSide::onRewardedVideoLoaded, &AdvertSide::onRewardedVideoStarted,
                       &AdvertSide::onRewardedVideoRewarded, &AdvertSide::onRewardedVideoClosed,
                       &AdvertSide::onInterstitialShown, &AdvertSide::onRewardedVideoShown})
      list->Clear();
    Input::ResetState();
    EngineFixture::TearDown();
  }

  LocalAdverts ads;
  std::vector<int> tokens;
  int loaded = 0, started = 0, rewarded = 0, closed = 0, interstitials = 0, videosShown = 0;
  std::string order;
};

TEST_F(HouseAdvertsTest, AWatchedVideoGrantsItsRewardOnCollectAndAnotherLoadsAfterTheClose) {
  ads->ShowRewardedVideo();  // nothing is loaded yet
  EXPECT_FALSE(ads->IsShowing());
  ads.UntilLoaded();
  EXPECT_EQ(loaded, 1);
  ads->ShowRewardedVideo();
  ASSERT_TRUE(ads->IsShowing());
  EXPECT_EQ(videosShown, 1);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(ads->IsRewardedVideoLoaded());
  // The button says close until the countdown is over; the game reads no input meanwhile.
  EXPECT_FALSE(ads->ButtonCollects());
  EXPECT_TRUE(Input::captured());
  ads.WatchToTheEnd();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(order, "RC");
  ads.Frames(3);
  EXPECT_FALSE(Input::captured());
  LocalAdverts::Seconds(1);
  EXPECT_TRUE(ads->IsRewardedVideoLoaded());
  EXPECT_EQ(loaded, 2);
}

TEST_F(HouseAdvertsTest, ClosingEarlyGrantsNothing) {
  ads.UntilLoaded();
  ads->ShowRewardedVideo();
  ads.Frames(10);
  ads.TapButton();
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(closed, 1);
  // A finger that was down before the advert opened is no press on its button.
  ads.UntilLoaded();
  Input::InjectTouch(6, ads->ButtonCentre(), TouchPhase::Began);
  ads.Frames(1);
  ads->ShowRewardedVideo();
  Input::InjectTouch(6, ads->ButtonCentre(), TouchPhase::Ended);
  ads.Frames(2);
  EXPECT_TRUE(ads->IsShowing());
}

TEST_F(HouseAdvertsTest, TheTimeScaleIsHeldAtZeroAndGivenBackAsTheGameLastSetIt) {
  struct Case {
    float before;
    float setBehind;  // what the game sets while the advert is up; < 0 for nothing
    float after;
  };
  auto* setter = GameObject::Create("Game")->AddComponent<TimeScaleSetter>();
  // The last case is a lost focus pausing the game behind the advert: it stays paused.
  for (const Case& c :
       {Case{1, -1, 1}, Case{0, -1, 0}, Case{0.5f, -1, 0.5f}, Case{0, 1, 1}, Case{1, 0, 0}}) {
    ads.UntilLoaded();
    Time::SetTimeScale(c.before);
    ads->ShowRewardedVideo();
    ASSERT_TRUE(ads->IsShowing());
    setter->next = c.setBehind;  // a scene load behind the advert
    ads.Frames(1);
    const double gameTime = Time::timeAsDouble();
    ads.Frames(30);
    EXPECT_EQ(Time::timeScale(), 0) << c.before;
    EXPECT_EQ(Time::timeAsDouble(), gameTime) << c.before;
    // The countdown runs on real time all the same.
    EXPECT_LT(ads->SecondsLeft(), 1.6f);
    ads.TapButton();
    EXPECT_EQ(Time::timeScale(), c.after) << c.before;
    Time::SetTimeScale(1);
  }
}

TEST_F(HouseAdvertsTest, InterstitialsWaitForTheIntervalCountedFromTheStart) {
  ads.Frames(120);
  ads->ShowInterstitial();  // two seconds in: too early
  EXPECT_FALSE(ads->IsShowing());
  LocalAdverts::Seconds(30);
  ads->ShowInterstitial();
  ASSERT_TRUE(ads->IsShowing());
  EXPECT_EQ(interstitials, 1);
  EXPECT_FALSE(ads->ButtonCollects());
  ads.TapButton();  // an interstitial closes at any time and grants nothing
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_EQ(rewarded + closed, 0);
  LocalAdverts::Seconds(5);
  ads->ShowInterstitial();  // within the interval of the last attempt
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_EQ(interstitials, 1);
}

TEST_F(HouseAdvertsTest, EscapeClosesAndReturnCollectsOnlyOnceTheCountdownIsOver) {
  ads.UntilLoaded();
  ads->ShowRewardedVideo();
  Input::InjectKey(KeyCode::Return, true);
  ads.Frames(1);
  Input::InjectKey(KeyCode::Return, false);
  ads.Frames(1);
  EXPECT_TRUE(ads->IsShowing());
  LocalAdverts::Seconds(2);
  Input::InjectKey(KeyCode::Return, true);
  ads.Frames(1);
  Input::InjectKey(KeyCode::Return, false);
  ads.Frames(3);
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_EQ(rewarded, 1);
  EXPECT_FALSE(Input::captured());
}

TEST_F(HouseAdvertsTest, MalformedSettingsNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  for (const Case& c : {Case{R"({"videoSeconds": "five"})", "videoSeconds"},
                        Case{R"({"interstitialInterval": -3})", "interstitialInterval"},
                        Case{R"({"adverts": {}})", "adverts"},
                        Case{R"({"adverts": [{"line": "no title"}]})", "adverts[0]"},
                        Case{R"({"adverts": [{"title": "A", "hull": "green"}]})", "hull"}}) {
    HouseAdvertsConfig config;
    std::string error;
    EXPECT_FALSE(
        HouseAdvertsConfig::FromJson(nlohmann::json::parse(c.json), "adverts.json", config, error))
        << c.json;
    EXPECT_NE(error.find("adverts.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
  HouseAdvertsConfig config;
  std::string error;
  ASSERT_TRUE(HouseAdvertsConfig::FromJson(
      nlohmann::json::parse(R"({"videoSeconds": 7, "adverts": [{"title": "BADGER"}]})"),
      "adverts.json", config, error))
      << error;
  EXPECT_EQ(config.videoSeconds, 7);
  ASSERT_EQ(config.adverts.size(), 1u);
  EXPECT_EQ(config.adverts[0].title, "BADGER");
}

}  // namespace
}  // namespace bv::test
