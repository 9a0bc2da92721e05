#include <gtest/gtest.h>

#include "app/ShellPicker.h"
#include "battle/BattleFixture.h"
#include "combat/Hp_Controller_Enemy.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "player/ItemShell.h"

namespace battle_test {
namespace {

// The slot the bot taps, read off the HUD's slots of the first battle (ten of each light kind:
// 1 Iron Slug 20 damage, 2 Shrapnel 2.2 m blast, 3 Burrower 26 damage).
struct PickCase {
  const char* what;
  bool armour;   // the target is an enemy tank, else something soft
  int loaded;    // the kind in the gun
  int stock[3];  // what the slots of kinds 1 to 3 show
  int expected;  // the slot tapped, 0 for none
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.what; }

class ShellPickerTest : public BattleFixture, public ::testing::WithParamInterface<PickCase> {};

TEST_P(ShellPickerTest, TapsTheSlotThatSuitsTheTarget) {
  const PickCase& c = GetParam();
  ASSERT_TRUE(LoadLevel());
  Frames(5);
  bv::GameObject* tank = nullptr;
  for (bv::Scene* scene : bv::Engine::LoadedScenes())
    for (auto& o : scene->objects())
      if (!tank && o->GetComponent<Hp_Controller_Enemy>()) tank = o.get();
  ASSERT_NE(tank, nullptr);
  AmmunationController* ammo = AmmunationController::instance.Get();
  ammo->activeShell = c.loaded;
  for (const auto& slot : ammo->itemShell) {
    ItemShell* item = slot->GetComponent<ItemShell>();
    if (item->shellID >= 1 && item->shellID <= 3) item->countShell = c.stock[item->shellID - 1];
  }
  bv::GameObject* tapped = bv::ShellPicker::SlotToTap(c.armour ? tank : nullptr);
  const int got = tapped ? tapped->GetComponent<ItemShell>()->shellID : 0;
  EXPECT_EQ(got, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Slots, ShellPickerTest,
    ::testing::Values(PickCase{"armour: the hardest hitter", true, 1, {10, 10, 10}, 3},
                      PickCase{"soft target: the widest blast", false, 1, {10, 10, 10}, 2},
                      PickCase{"the loaded kind already suits", true, 3, {10, 10, 10}, 0},
                      PickCase{"the loaded kind is spent", true, 3, {4, 0, 0}, 1},
                      PickCase{"a better kind with no stock", true, 1, {4, 0, 0}, 0},
                      PickCase{"nothing left at all", true, 1, {0, 0, 0}, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace battle_test
