#pragma once
#include "core/EventManager.h"
#include "platform/engine/Behaviour.h"

namespace bv {
class Text;
}

// A money display: both balances, refreshed on every purchase or reward.
class PanelMoney : public bv::Behaviour {
 public:
  bv::Ref<bv::Text> MoneyText;
  bv::Ref<bv::Text> GoldMoneyText;

  void UpdateText();
  void Money();
  void GoldMoney();

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  EventManager::Subscriptions subscriptions;
};
