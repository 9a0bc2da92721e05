#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CountedEnemies.h"
#include "combat/CriticalHp.h"
#include "combat/CriticalHpFlying.h"
#include "combat/CriticalHpHowitzer.h"
#include "enemies/EnemiesFixture.h"
#include "enemies/HpControllerDogface.h"
#include "enemies/HpControllerHowitzer.h"
#include "enemies/HpControllersFlyMustang.h"
#include "platform/engine/Engine.h"

namespace enemies_test {
namespace {

// Every weak spot of an enemy template, as the object it sits on.
std::vector<bv::GameObject*> WeakSpots(bv::GameObject* root) {
  std::vector<bv::GameObject*> out;
  for (auto* z : root->GetComponentsInChildren<CriticalHpHowitzer>(true))
    out.push_back(z->gameObject());
  for (auto* z : root->GetComponentsInChildren<CriticalHp>(true)) out.push_back(z->gameObject());
  for (auto* z : root->GetComponentsInChildren<CriticalHpFlying>(true))
    out.push_back(z->gameObject());
  return out;
}

bool Dead(bv::GameObject* root) {
  if (auto* gun = root->GetComponent<HpControllerHowitzer>()) return gun->isKilled;
  if (auto* man = root->GetComponent<HpControllerDogface>()) return man->IsKilled;
  return false;
}

class EnemyTemplatesTest : public EnemiesFixture,
                           public ::testing::WithParamInterface<const char*> {};

// A counted enemy must stay killable: every weak spot belongs to the root's hit points, and
// a weak spot blown off on its own takes its owner with it instead of leaving it unhurtable.
TEST_P(EnemyTemplatesTest, EveryWeakSpotLeadsToTheKill) {
  Player({-500, 0});
  bv::GameObject* root = Enemy(GetParam(), {0, 0});
  Frames(1);
  const std::vector<bv::GameObject*> spots = WeakSpots(root);
  ASSERT_FALSE(spots.empty());
  for (auto* z : root->GetComponentsInChildren<CriticalHpHowitzer>(true))
    EXPECT_EQ(z->hpController.Get(), root->GetComponent<HpControllerHowitzer>());
  for (auto* z : root->GetComponentsInChildren<CriticalHp>(true))
    EXPECT_EQ(z->HpController.Get(), root->GetComponent<HpControllerDogface>());
  for (auto* z : root->GetComponentsInChildren<CriticalHpFlying>(true))
    EXPECT_EQ(z->hpControllers.Get(), root->GetComponent<HpControllersFlyMustang>());
  // A hard knock costs 100 and takes the zone away: it must leave a wreck.
  if (auto* gun = root->GetComponent<HpControllerHowitzer>()) {
    EXPECT_LE(gun->hp, 100);
  }

  if (root->GetComponent<HpControllersFlyMustang>()) return;  // planes are not counted
  std::vector<std::string> names;
  for (auto* spot : spots) names.push_back(spot->name);
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    bv::Engine::Reset();
    level = bv::GameObject::Create("Level")->AddComponent<LevelCompleteController>();
    Player({-500, 0});
    bv::GameObject* fresh = Enemy(GetParam(), {0, 0});
    Frames(1);
    ASSERT_EQ(level->countEnemy, 1);
    CountedEnemies::KillBeforeRemoval(WeakSpots(fresh)[i]);
    EXPECT_TRUE(Dead(fresh));
    EXPECT_EQ(level->countEnemy, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyTemplatesTest,
                         ::testing::Values("enemies/Howitzer", "enemies/Mortar", "enemies/Rifleman",
                                           "enemies/RocketSoldier", "enemies/Fighter",
                                           "enemies/Bomber"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(name.find('/') + 1);
                         });

}  // namespace
}  // namespace enemies_test
