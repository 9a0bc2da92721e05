#pragma once
#include "platform/engine/Behaviour.h"

namespace bv {
class Button;
class Text;
}  // namespace bv

// The garage's money tab: a rewarded video for free money. Its button is pressable only
// while a video is ready, and says so when it is not.
class ShopMoneyManager : public bv::Behaviour {
 public:
  static inline bv::Ref<ShopMoneyManager> Instance;

  // Configured: the free-money button, its label, and the money one video pays.
  bv::Ref<bv::Button> BtnFreeMoney;
  bv::Ref<bv::Text> textFreeMoney;
  int coin = 100;

  // Run time: what the video being watched pays.
  int coinOffered = 0;

  // Asks for a rewarded video that pays `coin` when granted.
  void PurchaceCoin(int coin);
  void RewardVideoCompelete();

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Refresh();
  bool shownReady = false;
};
