/*
 * Checks that a watched video in the garage's money tab pays 100, first on the panel alone, then
 * in the garage reached by taps. In both fixtures LocalAdverts supplies the video: a test waits
 * until it is loaded, taps FreeMoney, plays or closes it, and compares the wallet with the balance
 * read before. The first fixture also counts the Buy events.
 */
#include "core/MoneyManager.h"
#include "garage/ShopMoneyManager.h"
#include "levels/GameFixture.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/LocalAdverts.h"

namespace bv::test {
namespace {

struct Counter {
  int raised = 0;
  void Hit() { ++raised; }
};

// The money tab's panel on its own canvas, with the local advertising side.
class ShopMoneyManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Input state is shared between tests, so it is cleared here and in TearDown to keep a touch
    // from reaching the next test.
    Input::ResetState();
    AddSceneWithServices(
        "Maps", nlohmann::json::array({{{"template", "ui/Canvas"},
                                        {"name", "Canvas"},
                                        {"children", {{{"template", "garage/PanelShopMoney"}}}}}}));
    ASSERT_TRUE(SceneManager::LoadScene("Maps"));
    Frames(3);
    ASSERT_TRUE(ShopMoneyManager::Instance);
    // The handler points at the counter in this fixture, so it is kept in a member for TearDown to
    // unsubscribe before the fixture is destroyed.
    handler = EventManager::BuyAction::Bind<&Counter::Hit>(&buys);
    EventManager::Buy.Subscribe(handler);
  }
  void TearDown() override {
    EventManager::Buy.Unsubscribe(handler);
    Input::ResetState();
    GameFixture::TearDown();
  }
  static ShopMoneyManager& Shop() { return *ShopMoneyManager::Instance; }
  static int Money() { return MoneyManager::Instance->GetMoney(); }

  LocalAdverts ads;
  Counter buys;
  EventManager::BuyAction handler;
};

TEST_F(ShopMoneyManagerTest, EachWatchedVideoPaysItsAmountOnceAndRefreshesTheDisplays) {
  // No video is loaded yet, so the button must be locked; it opens only after the wait below.
  EXPECT_FALSE(Shop().BtnFreeMoney->IsInteractable());
  EXPECT_EQ(Shop().textFreeMoney->text, "ONE MOMENT");
  ads.UntilLoaded();
  Frames(1);
  ASSERT_TRUE(Shop().BtnFreeMoney->IsInteractable());
  EXPECT_EQ(Shop().textFreeMoney->text, "WATCH  +100");
  const int before = Money();
  // Two passes tell a payment per video from a single one: the wallet must stand at +100, then
  // +200, with one and then two Buy events.
  for (int video = 1; video <= 2; ++video) {
    Tap("FreeMoney");
    ASSERT_TRUE(ads->IsShowing()) << video;
    ads.WatchToTheEnd();
    EXPECT_EQ(Money(), before + 100 * video);
    EXPECT_EQ(buys.raised, video);
    // Nothing pays twice, and the button waits for the next video.
    Frames(5);
    EXPECT_EQ(Money(), before + 100 * video);
    EXPECT_FALSE(Shop().BtnFreeMoney->IsInteractable());
    ads.UntilLoaded();
    Frames(1);
  }
}

TEST_F(ShopMoneyManagerTest, AVideoClosedEarlyPaysNothing) {
  ads.UntilLoaded();
  Frames(1);
  const int before = Money();
  Tap("FreeMoney");
  // This closes the video before its end; the five frames after it give a late payment time to
  // show.
  ads.TapButton();
  Frames(5);
  EXPECT_EQ(Money(), before);
  EXPECT_EQ(buys.raised, 0);
}

}  // namespace
}  // namespace bv::test

namespace bv::test {
namespace {

// The money tab of the real garage on the level map, reached by taps.
class GarageMoneyTabTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Taps land by screen position, so the size is fixed rather than left as another test set it.
    Screen::SetSize(1280, 720);
    Input::ResetState();
  }
  void TearDown() override {
    Input::ResetState();
    GameFixture::TearDown();
  }
  LocalAdverts ads;
};

TEST_F(GarageMoneyTabTest, TheCoinsTabOpensTheFreeMoneyVideoAndItPays) {
  ASSERT_TRUE(SceneManager::LoadScene("Maps"));
  Frames(3);
  Tap("GarageButton");
  Frames(2);
  Tap("TabCoins");
  Frames(2);
  GameObject* panel = GameObject::Find("PanelShopMoney");
  ASSERT_NE(panel, nullptr);
  ads.UntilLoaded();
  Frames(1);
  const int before = MoneyManager::Instance->GetMoney();
  Tap("FreeMoney");
  ads.WatchToTheEnd();
  EXPECT_EQ(MoneyManager::Instance->GetMoney(), before + 100);
}

}  // namespace
}  // namespace bv::test
