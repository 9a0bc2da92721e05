#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/sdk/AdvertOverlay.h"
#include "platform/sdk/AdvertSide.h"
#include "platform/sdk/HouseAdvert.h"

namespace bv {

struct HouseAdvertsConfig {
  // Seconds between interstitial attempts; the first counts from the start.
  float interstitialInterval = 180;
  // A new advert of either kind is ready this long after the start and after each close.
  float loadSeconds = 3;
  // The rewarded video's countdown before its button collects.
  float videoSeconds = 5;
  // How long an interstitial runs (it can be closed at any time).
  float interstitialSeconds = 4;
  std::vector<HouseAdvert> adverts;

  // From the content file; false, with the file and field named in error, when malformed.
  static bool FromJson(const nlohmann::json& json, const std::string& file, HouseAdvertsConfig& out,
                       std::string& error);
};

// The local advertising side: house adverts for the game's own tanks, shown as an overlay
// over the game. While one is up it takes every touch and key and holds the time scale at 0,
// so nothing in the game moves behind it; its countdown runs on real time.
class HouseAdverts final : public AdvertSide, public EngineSystem {
 public:
  // After the input system, before the user interface reads the touches.
  static constexpr int kOrder = -950;
  static constexpr int kOverlayOrder = 3000;

  explicit HouseAdverts(HouseAdvertsConfig config = {});
  ~HouseAdverts() override;
  HouseAdverts(const HouseAdverts&) = delete;
  HouseAdverts& operator=(const HouseAdverts&) = delete;

  void ShowInterstitial() override;
  void ShowRewardedVideo() override;
  bool IsRewardedVideoLoaded() const override { return rewardLoaded; }
  bool IsShowing() const override { return overlay.IsOpen(); }

  // The overlay's button in screen pixels from the bottom-left, as touches are given.
  Vector2 ButtonCentre() const;
  bool ButtonCollects() const { return overlay.ButtonCollects(); }
  float SecondsLeft() const { return overlay.SecondsLeft(); }
  const AdvertOverlay& Overlay() const { return overlay; }

  int Order() const override { return kOrder; }
  void Input() override;
  void AfterUpdate(float dt, float unscaledDt) override;
  void EndOfFrame() override;
  void Reset() override;

 private:
  void Open(AdvertOverlay::Kind kind, float seconds);
  void Close();
  void HoldTime();
  void ReadInput();
  Rect ButtonInTouchSpace() const;

  HouseAdvertsConfig config;
  AdvertOverlay overlay;
  int overlayId = 0;
  double clock = 0;  // real seconds since this side started
  double lastInterstitial = 0;
  double rewardLoadAt = 0, interstitialLoadAt = 0;
  bool rewardLoaded = false, interstitialLoaded = false;
  float restoreScale = 1;
  uint64_t ownWrite = 0;  // the time-scale write that was our own hold
  bool capturing = false;
  int pressedFinger = -1;
  std::vector<int> heldAtClose;
  size_t nextAdvert = 0;
};

}  // namespace bv
