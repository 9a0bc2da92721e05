#include <gtest/gtest.h>

#include "app/CampaignShopping.h"

namespace bv::test {
namespace {

// The starting tank owned, two for sale, the equipped one carrying 20 at 1 a shell.
CampaignShopping Garage(int money, int loaded) {
  CampaignShopping g;
  g.money = money;
  g.capacity = 20;
  g.loaded = loaded;
  g.shellPrice = 1;
  g.tanks = {{1, 0, true, 20, 1}, {2, 800, false, 24, 1}, {3, 1300, false, 28, 2}};
  return g;
}

TEST(CampaignShoppingTest, FillsTheTankAsFarAsTheMoneyGoes) {
  EXPECT_EQ(Garage(500, 5).ShellsToBuy(), 15);
  EXPECT_EQ(Garage(500, 20).ShellsToBuy(), 0);
  EXPECT_EQ(Garage(7, 5).ShellsToBuy(), 7);
  CampaignShopping pricey = Garage(30, 0);
  pricey.shellPrice = 4;
  EXPECT_EQ(pricey.ShellsToBuy(), 7);
}

TEST(CampaignShoppingTest, BuysTheNextTankOnlyWithTwoLoadsOfItsShellsLeftOver) {
  // 800 for the tank, 2 x 24 for its shells.
  EXPECT_FALSE(Garage(847, 20).TankToBuy());
  ASSERT_TRUE(Garage(848, 20).TankToBuy());
  EXPECT_EQ(Garage(848, 20).TankToBuy()->id, 2);
  // Saving for the next in line, never skipping to a later one.
  CampaignShopping g = Garage(5000, 20);
  g.tanks[1].price = 9000;
  EXPECT_FALSE(g.TankToBuy());
  // Two bought: done with tanks.
  g = Garage(5000, 20);
  g.tanks[1].owned = g.tanks[2].owned = true;
  g.tanks.push_back({4, 100, false, 20, 1});
  EXPECT_FALSE(g.TankToBuy());
}

TEST(CampaignShoppingTest, UpgradesOnlyOnceTheTanksAreBoughtAndNeverIntoTheShellMoney) {
  CampaignShopping g = Garage(1000, 0);
  EXPECT_FALSE(g.MayUpgrade(100)) << "saving for the tanks first";
  g.tanks[1].owned = g.tanks[2].owned = true;
  g.capacity = 28;
  g.shellPrice = 2;
  g.loaded = 8;
  // Refilling 20 costs 40 and a spare load 56: 96 must stay.
  g.money = 196;
  EXPECT_TRUE(g.MayUpgrade(100));
  EXPECT_FALSE(g.MayUpgrade(101));
  EXPECT_FALSE(g.MayUpgrade(0));
}

TEST(CampaignShoppingTest, BrokeOnlyWithNoShellLoadedAndNoneAffordable) {
  EXPECT_TRUE(Garage(0, 0).Broke());
  EXPECT_FALSE(Garage(1, 0).Broke());
  EXPECT_FALSE(Garage(0, 1).Broke());
}

}  // namespace
}  // namespace bv::test
