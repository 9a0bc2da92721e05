/*
 * Drops bodies into a wide pit that carries DestroyObject and checks what is left of them. Each
 * test runs once with the pit as solid ground and once as a trigger, so both kinds of contact must
 * end alike. SetUp readies the game-over counter and the pit, then a test spawns its body above
 * and lets it fall.
 */
#include "combat/CombatFixture.h"
#include "combat/Hp_Controller.h"
#include "core/EventManager.h"

namespace combat_test {
namespace {

constexpr float kStep = 0.02f;

// A pit at the bottom of the level, as a trigger or as solid ground.
class DestroyObjectTest : public CombatFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    // Set before a tank is spawned, because Hp_Controller takes its hit points from the armor on
    // its first frame.
    SetArmor(100);
    EventManager::GameOver.Subscribe(
        EventManager::GameOverAction::Bind<&DestroyObjectTest::OnGameOver>(this));
    Spawn({{"name", "Pit"},
           {"position", {0, -5}},
           {"components",
            {{{"type", "BoxCollider2D"}, {"size", {40, 1}}, {"isTrigger", GetParam()}},
             {{"type", "DestroyObject"}}}}});
  }
  void OnGameOver() { ++gameOvers; }
  int gameOvers = 0;
};

TEST_P(DestroyObjectTest, ThePlayersTankFallingInDiesAndIsRemoved) {
  bv::Ref<bv::GameObject> tank = Spawn({{"name", "Tank"},
                                        {"layer", "Player"},
                                        {"tag", "Player"},
                                        {"components",
                                         {{{"type", "Rigidbody2D"}},
                                          {{"type", "BoxCollider2D"}, {"size", {2, 1}}},
                                          {{"type", "Hp_Controller"}}}}});
  // The hull's underside starts at -0.5 and the pit's top is at -4.5. At 9.81 that fall of 4 takes
  // about 0.9 seconds, within the 1.6 run here.
  Frames(80, kStep);
  EXPECT_FALSE(tank);
  EXPECT_EQ(gameOvers, 1);
}

TEST_P(DestroyObjectTest, AnythingElseFallingInIsJustRemoved) {
  bv::Ref<bv::GameObject> crate = Spawn(
      {{"name", "Crate"},
       {"components", {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}, {"size", {1, 1}}}}}});
  Frames(80, kStep);
  EXPECT_FALSE(crate);
  EXPECT_EQ(gameOvers, 0);
}

INSTANTIATE_TEST_SUITE_P(Pits, DestroyObjectTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Trigger" : "Solid"; });

}  // namespace
}  // namespace combat_test
