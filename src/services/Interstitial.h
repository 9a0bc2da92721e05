#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/sdk/AdvertSide.h"

// The game's side of the adverts: rewarded videos with one-shot callbacks, and the
// interstitial asked for after scene loads. It also turns the advertising side's "shown"
// notifications into the analytics events, so the platform never calls the game.
class Interstitial : public bv::Behaviour {
 public:
  using Notification = bv::AdvertNotification;

  static inline bv::Ref<Interstitial> _instance;
  // The advertising side's own lists: a registration here lands where it raises.
  static inline Notification& onRewardedVideoReady = bv::AdvertSide::onRewardedVideoLoaded;
  static inline Notification& onRewardedVideoStart = bv::AdvertSide::onRewardedVideoStarted;
  static inline Notification& onRewardedVideoRewarded = bv::AdvertSide::onRewardedVideoRewarded;
  static inline Notification& onRewardedVideoClosed = bv::AdvertSide::onRewardedVideoClosed;

  bool _isRewardedVideoReady = false;

  // The facade, made on first use and kept across scenes.
  static Interstitial& instance();
  static Interstitial& ShowRewardedVideo();
  static void ShowInterstitial();
  // Asks the advertising side; false when there is none.
  static bool IsRewardedVideoLoaded();

  // One-shot: each action runs on the first notification after it was registered. Only one
  // reward callback waits at a time (a new one replaces it), and every waiting callback is
  // dropped when a scene loads, so a reward never reaches a screen that has gone.
  Interstitial& OnRewardedVideoRewarded(std::function<void()> action);
  Interstitial& OnRewardedVideoReady(std::function<void()> action);
  Interstitial& OnRewardedVideoStart(std::function<void()> action);
  Interstitial& OnRewardedVideoClosed(std::function<void()> action);

  void Awake() override;
  void OnDestroy() override;

  // What was asked of the advertising side, in order: "ShowInterstitial", "ShowRewardedVideo";
  // the latest kRequestsKept of them.
  static constexpr size_t kRequestsKept = 64;
  static const std::vector<std::string>& Requests();
  // Forgets the requests and every waiting callback.
  static void ClearRequests();
  // The callbacks registered through the facade that have not run yet.
  static size_t PendingCallbacks();

 private:
  struct Pending {
    Notification* list;
    int token;
  };
  static void Request(const char* what);
  static int OneShot(Notification& notification, std::function<void()> action);
  static void DropPending();
  static std::vector<Pending>& PendingList();

  static inline int pendingReward = 0;
  std::vector<Pending> bridges;
  int sceneLoadedToken = 0;
};
