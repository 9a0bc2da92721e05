#pragma once
#include "platform/engine/Behaviour.h"

// The wallet: money and gold, stored plus a per-installation offset so the save file does
// not show the balances the player sees.
class MoneyManager : public bv::Behaviour {
 public:
  static inline bv::Ref<MoneyManager> Instance;

  int Money = 0;
  int GoldMoney = 0;
  int errorMoney = 0;

  int GetMoney();
  // Adds money (negative to spend); callers check the balance first.
  void SetMoney(int money);
  int GetGoldMoney();
  void SetGoldMoney(int goldMoney);

  void Awake() override;

 private:
  int Coding();
};
