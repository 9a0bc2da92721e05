#pragma once
#include "platform/sdk/AdvertNotification.h"

namespace bv {

// The advertising side as the game reaches it: show an interstitial, show a rewarded
// video, ask whether a rewarded video is loaded, and the notifications it raises on the
// main loop. With none installed every show does nothing.
class AdvertSide {
 public:
  virtual ~AdvertSide() = default;

  // Acts only once the configured interval has passed since the last attempt.
  virtual void ShowInterstitial() = 0;
  // Shows a loaded video; does nothing when none is loaded.
  virtual void ShowRewardedVideo() = 0;
  virtual bool IsRewardedVideoLoaded() const = 0;
  // An advert is on screen.
  virtual bool IsShowing() const = 0;

  // Null uninstalls; returns the previous side.
  static AdvertSide* Install(AdvertSide* side);
  static AdvertSide* Current();

  // The rewarded video: loaded, started, reward granted, closed (after the reward).
  static inline AdvertNotification onRewardedVideoLoaded;
  static inline AdvertNotification onRewardedVideoStarted;
  static inline AdvertNotification onRewardedVideoRewarded;
  static inline AdvertNotification onRewardedVideoClosed;
  // An advert went on screen; whoever keeps the statistics listens here.
  static inline AdvertNotification onInterstitialShown;
  static inline AdvertNotification onRewardedVideoShown;

 private:
  static inline AdvertSide* current = nullptr;
};

}  // namespace bv
