/*
 * Copies the wallet's two balances into two text widgets, once at start and again whenever Buy is
 * raised while the panel is enabled.
 */
#include "core/PanelMoney.h"

#include <string>

#include "core/MoneyManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"

BV_COMPONENT(PanelMoney);
BV_METHOD(PanelMoney, UpdateText);
BV_METHOD(PanelMoney, Money);
BV_METHOD(PanelMoney, GoldMoney);

void PanelMoney::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("MoneyText", MoneyText);
  v("GoldMoneyText", GoldMoneyText);
}

// The subscription only reacts to later raises, so the first figures are fetched here.
void PanelMoney::Start() { UpdateText(); }

void PanelMoney::OnEnable() {
  subscriptions.Subscribe(EventManager::Buy,
                          EventManager::BuyAction::Bind<&PanelMoney::UpdateText>(this));
}

void PanelMoney::OnDisable() { subscriptions.UnsubscribeAll(); }

void PanelMoney::UpdateText() {
  // Without a wallet the old text stays; either label may also be left unset.
  if (!MoneyManager::Instance) return;
  if (MoneyText) MoneyText->text = std::to_string(MoneyManager::Instance->GetMoney());
  if (GoldMoneyText) GoldMoneyText->text = std::to_string(MoneyManager::Instance->GetGoldMoney());
}

void PanelMoney::Money() { UpdateText(); }

void PanelMoney::GoldMoney() { UpdateText(); }
