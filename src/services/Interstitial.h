#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

// The game's side of the adverts: rewarded videos with one-shot callbacks, and the
// interstitial asked for after scene loads. Until the advertising side exists the requests
// are only kept in Requests(), so no advert shows and no reward is granted.
class Interstitial : public bv::Behaviour {
 public:
  // A notification of the advertising side; handlers may remove themselves while it runs.
  class Notification {
   public:
    using Action = std::function<void()>;
    int Add(Action action);
    void Remove(int token);
    void Raise();
    size_t Count() const { return handlers.size(); }
    void Clear() { handlers.clear(); }

   private:
    struct Entry {
      int token;
      std::shared_ptr<Action> action;
    };
    std::vector<Entry> handlers;
    int nextToken = 1;
  };

  static inline bv::Ref<Interstitial> _instance;
  static Notification onRewardedVideoReady;
  static Notification onRewardedVideoStart;
  static Notification onRewardedVideoRewarded;
  static Notification onRewardedVideoClosed;

  bool _isRewardedVideoReady = false;

  // The facade, made on first use and kept across scenes.
  static Interstitial& instance();
  static Interstitial& ShowRewardedVideo();
  static void ShowInterstitial();

  // One-shot: each action runs on the first notification after it was registered.
  Interstitial& OnRewardedVideoRewarded(std::function<void()> action);
  Interstitial& OnRewardedVideoReady(std::function<void()> action);
  Interstitial& OnRewardedVideoStart(std::function<void()> action);
  Interstitial& OnRewardedVideoClosed(std::function<void()> action);

  void Awake() override;

  // What was asked of the advertising side, in order: "ShowInterstitial", "ShowRewardedVideo".
  static const std::vector<std::string>& Requests();
  // Forgets the requests and every registered callback.
  static void ClearRequests();

 private:
  static void Request(const char* what);
  static void OneShot(Notification& notification, std::function<void()> action);
};
