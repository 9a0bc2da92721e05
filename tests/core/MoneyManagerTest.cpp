/*
 * Checks how MoneyManager keeps the money and gold balances in the key-value store. A stored value
 * is the visible balance plus a random offset kept under "errorMoney", so the tests compare the
 * getters with the raw contents. Some let the wallet start on a fresh store; others write keys
 * first to steer what it does at start.
 */
#include <climits>

#include "core/Data_LoaderController.h"
#include "core/MoneyManager.h"
#include "levels/GameFixture.h"
#include "platform/engine/Random.h"

namespace bv::test {
namespace {

using Store = Data_LoaderController;

class MoneyManagerTest : public GameFixture {
 protected:
  static MoneyManager* NewWallet() {
    return GameObject::Create("Wallet")->AddComponent<MoneyManager>();
  }
};

TEST_F(MoneyManagerTest, FirstStartGivesTheWelcomeBalancesStoredWithTheOffset) {
  MoneyManager* wallet = NewWallet();
  EXPECT_EQ(wallet->GetMoney(), 1500);
  EXPECT_EQ(wallet->GetGoldMoney(), 100);
  int offset = Store::GetInt("errorMoney");
  EXPECT_EQ(Store::GetInt("money"), 1500 + offset);
  EXPECT_EQ(Store::GetInt("goldMoney"), 100 + offset);
  EXPECT_EQ(MoneyManager::Instance.Get(), wallet);
}

TEST_F(MoneyManagerTest, TheOffsetIsDrawnOnceWithinItsRange) {
  // Each pass clears engine, store and prefs, so the wallet starts as if for the first time and
  // draws from the new seed.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Engine::Reset();
    Store::Reset();
    prefs.Clear();
    Store::Init();
    Random::InitState(seed);
    NewWallet();
    int offset = Store::GetInt("errorMoney");
    EXPECT_GE(offset, -1000) << "seed " << seed;
    EXPECT_LE(offset, 999) << "seed " << seed;
    // Another start finds the keys and keeps the offset.
    Engine::Reset();
    NewWallet()->GetMoney();
    EXPECT_EQ(Store::GetInt("errorMoney"), offset);
  }
}

TEST_F(MoneyManagerTest, SpendingSubtractsFromTheBalanceAndTheStoredValue) {
  MoneyManager* wallet = NewWallet();
  int before = Store::GetInt("money");
  wallet->SetMoney(-300);
  EXPECT_EQ(wallet->GetMoney(), 1200);
  EXPECT_EQ(wallet->Money, 1200);
  // Comparing the difference cancels the random offset out.
  EXPECT_EQ(Store::GetInt("money") - before, -300);
  wallet->SetGoldMoney(25);
  EXPECT_EQ(wallet->GetGoldMoney(), 125);
}

TEST_F(MoneyManagerTest, AStoreWithOnlyGoldIsNotStartedAgain) {
  Store::SetInt("errorMoney", 321);
  Store::SetInt("goldMoney", 421);
  MoneyManager* wallet = NewWallet();
  EXPECT_FALSE(Store::HasKey("money"));
  // The missing key counts as 0, so the balance is 0 - 321. Gold is 421 - 321 = 100.
  EXPECT_EQ(wallet->GetMoney(), -321);
  EXPECT_EQ(wallet->GetGoldMoney(), 100);
}

TEST_F(MoneyManagerTest, BalancesWrapAroundLikeThirtyTwoBitIntegers) {
  Store::SetInt("errorMoney", 999);
  Store::SetInt("money", INT_MAX);
  MoneyManager* wallet = NewWallet();
  EXPECT_EQ(wallet->GetMoney(), INT_MAX - 999);
  wallet->SetMoney(1000);
  // INT_MAX - 999 + 1000 is one past the largest int and wraps to the smallest.
  EXPECT_EQ(wallet->GetMoney(), INT_MIN);
}

TEST_F(MoneyManagerTest, ASecondWalletRemovesItsObjectAndLeavesTheFirstRegistered) {
  MoneyManager* first = NewWallet();
  GameObject* secondObject = GameObject::Create("Second wallet");
  secondObject->AddComponent<MoneyManager>();
  Ref<GameObject> second = secondObject;
  // The Ref turns false once the object is destroyed, which a raw pointer could not show.
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(MoneyManager::Instance.Get(), first);
  EXPECT_EQ(first->GetMoney(), 1500);
}

}  // namespace
}  // namespace bv::test
