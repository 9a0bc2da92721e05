#include "core/MoneyManager.h"

#include <cstdint>

#include "core/Data_LoaderController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

BV_COMPONENT(MoneyManager);

namespace {
// Balances wrap like the 32-bit integers they are stored as.
int Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
}  // namespace

void MoneyManager::Awake() {
  if (Instance && Instance != this) {
    bv::Destroy(gameObject());
  } else {
    Instance = this;
  }
  if (Data_LoaderController::HasKey("money") || Data_LoaderController::HasKey("goldMoney")) return;
  // A new player: both balances start at zero, then the welcome gift.
  Data_LoaderController::SetInt("money", Coding());
  Data_LoaderController::SetInt("goldMoney", Coding());
  SetMoney(1500);
  SetGoldMoney(100);
}

int MoneyManager::Coding() {
  if (Data_LoaderController::HasKey("errorMoney")) {
    errorMoney = Data_LoaderController::GetInt("errorMoney");
  } else {
    // Not the battle stream: a new player's first battle must play like anyone else's.
    errorMoney = bv::Random::Side().Range(-1000, 1000);
    Data_LoaderController::SetInt("errorMoney", errorMoney);
  }
  return errorMoney;
}

int MoneyManager::GetMoney() {
  Money = Wrap(int64_t{Data_LoaderController::GetInt("money")} - Coding());
  return Money;
}

void MoneyManager::SetMoney(int money) {
  int balance = GetMoney();
  Data_LoaderController::SetInt("money", Wrap(int64_t{money} + balance + Coding()));
}

int MoneyManager::GetGoldMoney() {
  GoldMoney = Wrap(int64_t{Data_LoaderController::GetInt("goldMoney")} - Coding());
  return GoldMoney;
}

void MoneyManager::SetGoldMoney(int goldMoney) {
  int balance = GetGoldMoney();
  Data_LoaderController::SetInt("goldMoney", Wrap(int64_t{goldMoney} + balance + Coding()));
}
