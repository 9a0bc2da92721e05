#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/sdk/HouseAdverts.h"

namespace bv::test {

// The real local advertising side, installed for one test with short timings: a video is
// ready one second after the start and after each close and counts down two seconds.
class LocalAdverts {
 public:
  static HouseAdvertsConfig QuickConfig() {
    HouseAdvertsConfig c;
    c.interstitialInterval = 30;
    c.loadSeconds = 1;
    c.videoSeconds = 2;
    c.interstitialSeconds = 2;
    return c;
  }
  explicit LocalAdverts(HouseAdvertsConfig config = QuickConfig())
      : side(std::make_unique<HouseAdverts>(std::move(config))) {
    previous = AdvertSide::Install(side.get());
    Engine::AddSystem(side.get());
  }
  ~LocalAdverts() {
    Engine::RemoveSystem(side.get());
    AdvertSide::Install(previous);
  }
  LocalAdverts(const LocalAdverts&) = delete;
  LocalAdverts& operator=(const LocalAdverts&) = delete;

  HouseAdverts& operator*() { return *side; }
  HouseAdverts* operator->() { return side.get(); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(1.0f / 60.0f);
  }
  // Real seconds, a frame at a time.
  static void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }
  // Past the load time, so a video is ready.
  void UntilLoaded() {
    for (int i = 0; i < 600 && !side->IsRewardedVideoLoaded(); ++i) Frames(1);
    ASSERT_TRUE(side->IsRewardedVideoLoaded());
  }
  // A finger down and up on the overlay's button, a frame each.
  void TapButton() {
    const Vector2 at = side->ButtonCentre();
    Input::InjectTouch(5, at, TouchPhase::Began);
    Frames(1);
    Input::InjectTouch(5, at, TouchPhase::Ended);
    Frames(1);
  }
  // Sits through the countdown and collects.
  void WatchToTheEnd() {
    ASSERT_TRUE(side->IsShowing());
    for (int i = 0; i < 1200 && !side->ButtonCollects(); ++i) Frames(1);
    ASSERT_TRUE(side->ButtonCollects());
    TapButton();
    ASSERT_FALSE(side->IsShowing());
  }

 private:
  std::unique_ptr<HouseAdverts> side;
  AdvertSide* previous = nullptr;
};

}  // namespace bv::test
