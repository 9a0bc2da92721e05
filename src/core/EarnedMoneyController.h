#pragma once
#include "platform/engine/Behaviour.h"

// Money collected during one battle; the result screen pays it into the wallet.
class EarnedMoneyController : public bv::Behaviour {
 public:
  static inline bv::Ref<EarnedMoneyController> Instance;

  int earnedMoney = 0;

  void AddEarnedMoney(int money);
  int GetEarnedMoney() const { return earnedMoney; }

  void Awake() override;
};
