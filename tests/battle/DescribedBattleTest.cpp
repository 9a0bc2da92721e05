#include <string>

#include "battle/BattleFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace battle_test {
namespace {

// A battle built from a description plays like a hand-built one: the tank arrives on the
// ground, and the lake with a kill zone on its floor is still there once physics has run.
TEST_F(BattleFixture, ADescribedBattleKeepsItsTankOnTheGroundAndItsWater) {
  ASSERT_TRUE(LoadLevel("Level1-15"));
  Frames(180);
  ASSERT_NE(Tank(), nullptr);
  // Landed on the ground at the start, not sunk through it.
  EXPECT_GT(Tank()->transform()->position().y, 3.0f);
  EXPECT_LT(Tank()->transform()->position().y, 6.0f);
  bv::GameObject* water = bv::GameObject::Find("Water1");
  ASSERT_NE(water, nullptr);
  EXPECT_TRUE(water->activeInHierarchy());
  EXPECT_NE(bv::GameObject::Find("Water1KillZone"), nullptr);
}

}  // namespace
}  // namespace battle_test
