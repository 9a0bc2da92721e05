#include "core/EarnedMoneyController.h"

#include "platform/engine/ComponentRegistry.h"

BV_COMPONENT(EarnedMoneyController);

// Each battle scene brings a fresh one, so a retry starts from nothing.
void EarnedMoneyController::Awake() {
  Instance = this;
  earnedMoney = 0;
}

void EarnedMoneyController::AddEarnedMoney(int money) { earnedMoney += money; }
