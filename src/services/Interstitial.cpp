#include "services/Interstitial.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

BV_COMPONENT(Interstitial);

Interstitial::Notification Interstitial::onRewardedVideoReady;
Interstitial::Notification Interstitial::onRewardedVideoStart;
Interstitial::Notification Interstitial::onRewardedVideoRewarded;
Interstitial::Notification Interstitial::onRewardedVideoClosed;

namespace {
std::vector<std::string>& RequestList() {
  static std::vector<std::string> requests;
  return requests;
}
}  // namespace

int Interstitial::Notification::Add(Action action) {
  int token = nextToken++;
  handlers.push_back({token, std::make_shared<Action>(std::move(action))});
  return token;
}

void Interstitial::Notification::Remove(int token) {
  std::erase_if(handlers, [token](const Entry& e) { return e.token == token; });
}

void Interstitial::Notification::Raise() {
  // Over a copy: handlers remove themselves and may register new ones.
  std::vector<Entry> snapshot = handlers;
  for (const Entry& e : snapshot)
    if (*e.action) (*e.action)();
}

void Interstitial::Awake() {
  if (!_instance) _instance = this;
}

Interstitial& Interstitial::instance() {
  if (!_instance) {
    bv::GameObject* go = bv::GameObject::Create("Interstitial");
    go->AddComponent<Interstitial>();
    bv::DontDestroyOnLoad(go);
  }
  return *_instance;
}

Interstitial& Interstitial::ShowRewardedVideo() {
  Interstitial& facade = instance();
  Request("ShowRewardedVideo");
  return facade;
}

void Interstitial::ShowInterstitial() {
  instance();
  Request("ShowInterstitial");
}

void Interstitial::OneShot(Notification& notification, std::function<void()> action) {
  auto token = std::make_shared<int>(0);
  *token = notification.Add([&notification, token, action = std::move(action)] {
    notification.Remove(*token);
    action();
  });
}

Interstitial& Interstitial::OnRewardedVideoRewarded(std::function<void()> action) {
  OneShot(onRewardedVideoRewarded, std::move(action));
  return *this;
}

Interstitial& Interstitial::OnRewardedVideoReady(std::function<void()> action) {
  bv::Ref<Interstitial> self = this;
  OneShot(onRewardedVideoReady, [self, action = std::move(action)] {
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
  RequestList().push_back(what);
}

const std::vector<std::string>& Interstitial::Requests() { return RequestList(); }

void Interstitial::ClearRequests() {
  RequestList().clear();
  onRewardedVideoReady.Clear();
  onRewardedVideoStart.Clear();
  onRewardedVideoRewarded.Clear();
  onRewardedVideoClosed.Clear();
}
