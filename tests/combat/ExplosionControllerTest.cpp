#include "combat/CombatFixture.h"
#include "combat/ExplosionController.h"
#include "combat/Hp_Controller.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PointEffector2D.h"

namespace combat_test {
namespace {

constexpr float kStep = 0.02f;

class ExplosionControllerTest : public CombatFixture {
 protected:
  // The player's tank floating at `at`, with small weak spots at the given local points.
  Hp_Controller* PlayerTank(bv::Vector2 at, const std::vector<bv::Vector2>& zones) {
    json children = json::array();
    for (bv::Vector2 z : zones)
      children.push_back(
          {{"name", "Zone"},
           {"position", {z.x, z.y}},
           {"components",
            {{{"type", "CircleCollider2D"}, {"isTrigger", true}, {"radius", 0.2}},
             {{"type", "CriticalTankHp"}, {"hp_controll", "#tank"}, {"multiplyDamage", 3.0}}}}});
    bv::GameObject* tank =
        Spawn({{"name", "Tank"},
               {"id", "tank"},
               {"tag", "Player"},
               {"layer", "Player"},
               {"position", {at.x, at.y}},
               {"components",
                {{{"type", "Rigidbody2D"}, {"gravityScale", 0.0}, {"mass", 50.0}},
                 {{"type", "BoxCollider2D"}, {"size", {2, 0.6}}},
                 {{"type", "Hp_Controller"}}}},
               {"children", children}});
    return tank->GetComponent<Hp_Controller>();
  }
};

TEST_F(ExplosionControllerTest, FirstFrameSizesTheTriggerAndThePush) {
  bv::GameObject* blast = bv::Instantiate(bv::Prefab("test/Explosion"), bv::Vector3(), 0);
  blast->GetComponent<ExplosionController>()->explosionRadius = 3;
  Frames(1, kStep);
  EXPECT_EQ(blast->GetComponent<bv::CircleCollider2D>()->radius(), 3.0f);
  EXPECT_EQ(blast->GetComponent<bv::PointEffector2D>()->forceMagnitude(), 5003.0f);
}

TEST_F(ExplosionControllerTest, ShellOnTheGroundBesideThePlayerDealsFivePerWeakSpotInReach) {
  SetArmor(150);
  Box("Ground", {0, -1}, {20, 1});
  // Two spots within 3 of the landing point, one beyond it.
  Hp_Controller* hp = PlayerTank({3, 1}, {{-0.8f, 0}, {-0.5f, 0}, {0.9f, 0}});
  ShellController* shell = FireShell({0, 2}, {0, -10});
  shell->explosionRadius = 3;
  Frames(30, kStep);

  EXPECT_FLOAT_EQ(hp->allDamage, 10.0f);
  EXPECT_EQ(hp->gameObject()->tag, "Player");
  ASSERT_EQ(blowups.size(), 1u);  // the ground, never the tank
  EXPECT_EQ(blowups[0].name, "Ground");
}

TEST_F(ExplosionControllerTest, BlowsOffTrackLinksAndShattersBlocks) {
  bv::Ref<bv::GameObject> link = Box("Link", {1, 0}, {0.3f, 0.3f}, "track");
  Box("Crate", {-1, 0}, {0.5f, 0.5f}, "wood", {{{"type", "HpBlockController"}}});
  bv::Ref<bv::GameObject> rock = Box("Rock", {0, 1}, {0.5f, 0.5f});
  bv::GameObject* blast = bv::Instantiate(bv::Prefab("test/Explosion"), bv::Vector3(), 0);
  blast->GetComponent<ExplosionController>()->explosionRadius = 2;
  Frames(5, kStep);

  EXPECT_FALSE(link);
  // The block's own kill cuts it first (2 cuts, force 5); the blast's cut comes after and
  // finds the block already in pieces.
  ASSERT_EQ(blowups.size(), 2u);
  EXPECT_EQ(blowups[0].name, "Crate");
  EXPECT_EQ(blowups[0].force, 5.0f);
  EXPECT_EQ(blowups[1].name, "Crate");
  EXPECT_EQ(blowups[1].cuts, 2);
  EXPECT_EQ(blowups[1].force, 10.0f);
  EXPECT_TRUE(rock);  // plain scenery is only pushed
}

}  // namespace
}  // namespace combat_test
