/*
 * Pays money for watching a rewarded video. A click reaches PurchaceCoin, which notes the amount
 * in coinOffered and shows the video; the reward callback then adds it to the wallet. Meanwhile
 * Update keeps the button and its label matched to whether a video is ready.
 */
#include "garage/ShopMoneyManager.h"

#include "core/EventManager.h"
#include "core/MoneyManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Interstitial.h"

BV_COMPONENT(ShopMoneyManager);

void ShopMoneyManager::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("BtnFreeMoney", BtnFreeMoney);
  v("textFreeMoney", textFreeMoney);
  v("coin", coin);
}

void ShopMoneyManager::Awake() {
  if (Instance && Instance != this) {
    bv::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void ShopMoneyManager::Start() {
  if (BtnFreeMoney) {
    bv::Ref<ShopMoneyManager> self = this;
    BtnFreeMoney->onClick.RemoveAllListeners();
    BtnFreeMoney->onClick.AddListener([self] {
      if (self) self->PurchaceCoin(self->coin);
    });
  }
  Refresh();
}

// The video comes back a few seconds after each one closes; the button follows it.
void ShopMoneyManager::Update() {
  // Refresh stores the new state in shownReady, so the label is rebuilt only when readiness
  // changes and not each frame.
  if (Interstitial::IsRewardedVideoLoaded() != shownReady) Refresh();
}

void ShopMoneyManager::Refresh() {
  shownReady = Interstitial::IsRewardedVideoLoaded();
  if (BtnFreeMoney) BtnFreeMoney->interactable = shownReady;
  if (textFreeMoney)
    textFreeMoney->text = shownReady ? "WATCH  +" + std::to_string(coin) : "ONE MOMENT";
}

void ShopMoneyManager::PurchaceCoin(int amount) {
  if (!Interstitial::IsRewardedVideoLoaded()) return;
  // Noted before the video is shown, so the reward callback finds it.
  coinOffered = amount;
  bv::Ref<ShopMoneyManager> self = this;
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([self] {
    if (self) self->RewardVideoCompelete();
  });
  Refresh();
}

void ShopMoneyManager::RewardVideoCompelete() {
  const int amount = coinOffered;
  // Cleared before paying: a second callback for the same video finds 0 and pays nothing.
  coinOffered = 0;
  if (amount <= 0 || !MoneyManager::Instance) return;
  MoneyManager::Instance->SetMoney(amount);
  EventManager::Purchase();
}
