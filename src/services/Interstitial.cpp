/*
 * Passes advert requests to the current advertising side and manages the callbacks that wait on
 * its notifications. Bridges are registered once in Awake and stay until OnDestroy. One-shot
 * callbacks go through OneShot into a shared pending list, and leave it when they fire, are
 * replaced or are dropped on a scene load. Both show methods call instance() first, so the facade
 * and its bridges exist before the side is asked for anything.
 */
#include "services/Interstitial.h"

#include <algorithm>
#include <memory>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "services/Analytics.h"

BV_COMPONENT(Interstitial);

namespace {
using Side = bv::AdvertSide;

std::vector<std::string>& RequestList() {
  static std::vector<std::string> requests;
  return requests;
}
}  // namespace

std::vector<Interstitial::Pending>& Interstitial::PendingList() {
  static std::vector<Pending> pending;
  return pending;
}

void Interstitial::Awake() {
  // A second copy leaves before registering anything; otherwise each advert shown would be
  // reported to analytics twice.
  if (_instance && _instance != this) return;
  _instance = this;
  bv::Ref<Interstitial> self = this;
  // Keeps each token together with its list, because OnDestroy needs both to undo the
  // registration.
  auto bridge = [this](Notification& list, std::function<void()> action) {
    bridges.push_back({&list, list.Add(std::move(action))});
  };
  bridge(Side::onRewardedVideoLoaded, [self] {
    if (self) self->_isRewardedVideoReady = true;
  });
  bridge(Side::onRewardedVideoStarted, [self] {
    if (self) self->_isRewardedVideoReady = false;
  });
  bridge(Side::onInterstitialShown, [] {
    if (Analytics::Instance) Analytics::Instance->ShowInter();
  });
  bridge(Side::onRewardedVideoShown, [] {
    if (Analytics::Instance) Analytics::Instance->RewardShow();
  });
  sceneLoadedToken = bv::SceneManager::AddSceneLoaded([](bv::Scene&) { DropPending(); });
}

void Interstitial::OnDestroy() {
  // Without this test, a second copy being destroyed would drop the callbacks that wait on the
  // real facade.
  if (_instance != this) return;
  for (const Pending& b : bridges) b.list->Remove(b.token);
  bridges.clear();
  bv::SceneManager::RemoveSceneLoaded(sceneLoadedToken);
  DropPending();
}

Interstitial& Interstitial::instance() {
  if (!_instance) {
    bv::GameObject* go = bv::GameObject::Create("Interstitial");
    // Awake has to run inside AddComponent, since it sets the _instance that is dereferenced
    // below.
    go->AddComponent<Interstitial>();
    bv::DontDestroyOnLoad(go);
  }
  // Catches a video that finished loading before the bridges were registered. It only raises the
  // flag; the started notification lowers it.
  if (IsRewardedVideoLoaded()) _instance->_isRewardedVideoReady = true;
  return *_instance;
}

bool Interstitial::IsRewardedVideoLoaded() {
  Side* side = Side::Current();
  return side && side->IsRewardedVideoLoaded();
}

Interstitial& Interstitial::ShowRewardedVideo() {
  Interstitial& facade = instance();
  // Recorded even when there is no advertising side to ask.
  Request("ShowRewardedVideo");
  if (Side* side = Side::Current()) side->ShowRewardedVideo();
  return facade;
}

void Interstitial::ShowInterstitial() {
  instance();
  Request("ShowInterstitial");
  if (Side* side = Side::Current()) side->ShowInterstitial();
}

// The token is known only after Add returns, yet the callback needs it to remove itself, so both
// share it through a heap-allocated int.
int Interstitial::OneShot(Notification& notification, std::function<void()> action) {
  auto token = std::make_shared<int>(0);
  *token = notification.Add([&notification, token, action = std::move(action)] {
    // All bookkeeping is done before the action runs, so an action that registers another callback
    // or loads a scene no longer finds this one waiting.
    notification.Remove(*token);
    std::erase_if(PendingList(), [&](const Pending& p) { return p.token == *token; });
    if (pendingReward == *token) pendingReward = 0;
    action();
  });
  PendingList().push_back({&notification, *token});
  return *token;
}

// Removes one-shots only. The bridges sit in a list of their own and keep working across scenes.
void Interstitial::DropPending() {
  for (const Pending& p : PendingList()) p.list->Remove(p.token);
  PendingList().clear();
  pendingReward = 0;
}

Interstitial& Interstitial::OnRewardedVideoRewarded(std::function<void()> action) {
  // A second press before the first video paid (closed early, then asked again) must not
  // leave two rewards waiting for one grant.
  if (pendingReward != 0) {
    onRewardedVideoRewarded.Remove(pendingReward);
    std::erase_if(PendingList(), [](const Pending& p) { return p.token == pendingReward; });
  }
  // Remembered so that the next call can replace this callback; 0 means no reward is waiting.
  pendingReward = OneShot(onRewardedVideoRewarded, std::move(action));
  return *this;
}

Interstitial& Interstitial::OnRewardedVideoReady(std::function<void()> action) {
  bv::Ref<Interstitial> self = this;
  OneShot(onRewardedVideoReady, [self, action = std::move(action)] {
    // Set here as well as in the bridge, so the action sees the right value whichever handler runs
    // first. OnRewardedVideoStart does the same with false.
    if (self) self->_isRewardedVideoReady = true;
    action();
  });
  return *this;
}

Interstitial& Interstitial::OnRewardedVideoStart(std::function<void()> action) {
  bv::Ref<Interstitial> self = this;
  OneShot(onRewardedVideoStart, [self, action = std::move(action)] {
    if (self) self->_isRewardedVideoReady = false;
    action();
  });
  return *this;
}

Interstitial& Interstitial::OnRewardedVideoClosed(std::function<void()> action) {
  OneShot(onRewardedVideoClosed, std::move(action));
  return *this;
}

void Interstitial::Request(const char* what) {
  BV_LOG(Debug, "adverts", what);
  // Only the latest requests are kept: a long session asks on every scene load.
  std::vector<std::string>& list = RequestList();
  // With 64 entries held, the oldest goes before the new one is added, so the list never grows
  // past 64.
  if (list.size() >= kRequestsKept) list.erase(list.begin());
  list.push_back(what);
}

const std::vector<std::string>& Interstitial::Requests() { return RequestList(); }

size_t Interstitial::PendingCallbacks() { return PendingList().size(); }

void Interstitial::ClearRequests() {
  RequestList().clear();
  DropPending();
}
