/*
 * Fires the rifle bullet, the rocket and the artillery shell at one target each and checks what
 * the hit leaves behind. A test builds its target, launches a projectile from a prefab registered
 * in SetUp, steps physics in 0.02 s frames and then reads what the fixture collected: stamps for
 * holes, blowups for slicing, played sounds and score. The result depends on the target's tag, its
 * layer and the behaviours it carries. Object references double as life signs, since they turn
 * false once the object is destroyed.
 */
#include <string>
#include <vector>

#include "combat/CombatFixture.h"
#include "combat/CriticalTankHp.h"
#include "combat/ExplosionController.h"
#include "combat/GameLayers.h"
#include "combat/Hp_Controller.h"
#include "combat/Hp_Controller_Enemy.h"
#include "combat/LetController.h"
#include "combat/MineController.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace combat_test {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// The rifle bullet, the rocket and the artillery shell, flying level without gravity.
class ProjectilesTest : public CombatFixture {
 protected:
  // The prefabs are registered here because Fire looks them up by name, so a new projectile type
  // needs its own entry before a test can launch it. With gravity at zero the flight stays level,
  // and the distance covered is simply speed times time.
  void SetUp() override {
    CombatFixture::SetUp();
    SetAttack(0);
    SetArmor(100);
    bv::Physics2D::SetGravity({0, 0});
    // With a single clip in the list the rocket test can demand that exact sound.
    sounds->ExplodeSoundRpg = {bv::ClipNames::ExplosionShell1};
    bv::Prefab::Register("test/Burst", {{"name", "Burst"}});
    bv::Prefab::Register("test/Blast", {{"name", "Blast"}});
    Register("test/Rifle", "ShellControllerEnemy",
             {{"miniExplosion", "test/Burst"}, {"StampTex", "dot"}});
    Register(
        "test/Rocket", "ShellControllerRPG",
        {{"StampTex", {"crater"}}, {"Explosion", "test/Blast"}, {"Explosion1", "test/Muzzle"}});
    Register("test/Artillery", "ShellControllerHowitzer",
             {{"StampTex", {"crater"}},
              {"Explosion", "test/Blast"},
              {"Explosion1", "test/Muzzle"},
              {"damage", 9.0}});
  }
  // Builds a projectile prefab: a light body, a small trigger circle and the behaviour named by
  // type. The given fields are merged last, so they win over the defaults here, including
  // explosionEffects. The body is needed because Fire sets its velocity.
  static void Register(const std::string& name, const std::string& type, json fields) {
    json behaviour = {{"type", type}, {"explosionEffects", {"test/Impact"}}};
    behaviour.update(fields);
    bv::Prefab::Register(name,
                         {{"name", "Projectile"},
                          {"layer", "EnemyShell"},
                          {"components",
                           {{{"type", "Rigidbody2D"}, {"gravityScale", 0.0}, {"mass", 0.5}},
                            {{"type", "CircleCollider2D"}, {"isTrigger", true}, {"radius", 0.1}},
                            behaviour}}});
  }
  // At the default speed of 10 a projectile covers 0.2 units per step, so it reaches the face of a
  // 2 unit box centred at x = 3 after about 10 steps. The returned reference turns false when the
  // projectile is destroyed, which the tests use to see whether it was spent.
  static bv::Ref<bv::GameObject> Fire(const std::string& name, bv::Vector2 at = {0, 0},
                                      bv::Vector2 velocity = {10, 0}) {
    bv::GameObject* go = bv::Instantiate(bv::Prefab(name), bv::Vector3(at), 0);
    go->GetComponent<bv::Rigidbody2D>()->SetVelocity(velocity);
    return go;
  }
  // The small burst a bullet leaves lives 0.05 s, so look right after the hit.
  static void FlyUntilGone(const bv::Ref<bv::GameObject>& projectile) {
    // Stops in the first frame without the projectile. Running all 60 steps, 1.2 s, would outlast
    // the burst.
    for (int i = 0; i < 60 && projectile; ++i) Frames(1, kStep);
  }
  // The player's tank with one weak spot of factor 2 in front of its hull.
  static Hp_Controller* PlayersTank(bv::Vector2 at) {
    // The child position is relative to the tank. With the tank at x = 3 the hull spans 2 to 4 and
    // the weak spot 1.9 to 2.5, so a projectile from the left meets the weak spot 0.1 units before
    // the hull. The "#tank" reference ties the weak spot to the hull's Hp_Controller, where both
    // kinds of damage would add up.
    bv::GameObject* tank =
        Spawn({{"name", "Tank"},
               {"id", "tank"},
               {"tag", "Player"},
               {"layer", "Player"},
               {"position", {at.x, at.y}},
               {"components",
                {{{"type", "BoxCollider2D"}, {"size", {2, 2}}}, {{"type", "Hp_Controller"}}}},
               {"children",
                {{{"name", "Weak"},
                  {"tag", "Player"},
                  {"layer", "Player"},
                  {"position", {-0.8, 0}},
                  {"components",
                   {{{"type", "BoxCollider2D"}, {"size", {0.6, 0.6}}, {"isTrigger", true}},
                    {{"type", "CriticalTankHp"},
                     {"hp_controll", "#tank"},
                     {"multiplyDamage", 2.0}}}}}}}});
    return tank->GetComponent<Hp_Controller>();
  }
};

TEST_F(ProjectilesTest, ARifleBulletOnThePlayersTankHurtsOnlyThroughTheWeakSpotAndDropsAway) {
  Hp_Controller* tank = PlayersTank({3, 0});
  Frames(1, kStep);
  bv::Ref<bv::GameObject> bullet = Fire("test/Rifle");
  // Ends on the first damage and not after a fixed time, because the bullet has to be looked at in
  // the short moment between the hit and its removal.
  int frames = 0;
  while (tank->allDamage == 0 && frames++ < 30) Frames(1, kStep);

  EXPECT_NEAR(tank->allDamage, 0.4f, 1e-5f);  // 2 x 1 / 5
  EXPECT_TRUE(bullet);                        // gone 0.03 s after the hull, not at once
  // Three steps are 0.06 s, longer than the 0.03 s the bullet has left. The unchanged total
  // afterwards shows that the hull contact adds nothing to the weak spot's 0.4.
  Frames(3, kStep);
  EXPECT_FALSE(bullet);
  EXPECT_NEAR(tank->allDamage, 0.4f, 1e-5f);
  EXPECT_TRUE(stamps.empty());
  EXPECT_EQ(CountNamed("Burst"), 0);
}

TEST_F(ProjectilesTest, ARifleBulletLivesTwoSecondsAtMost) {
  // Slow and with nothing in its way, so time alone can end it. The two checks bracket the limit:
  // 98 steps are 1.96 s and 102 steps are 2.04 s.
  bv::Ref<bv::GameObject> bullet = Fire("test/Rifle", {0, 0}, {1, 0});
  Frames(98, kStep);
  EXPECT_TRUE(bullet);
  Frames(4, kStep);
  EXPECT_FALSE(bullet);
}

TEST_F(ProjectilesTest, ARifleBulletChipsAnObstacleWithASmallHole) {
  // Hit points sit on the parent while the collider and the "let" tag sit on the child, so the hit
  // has to find its way up from the part that was touched. One bullet takes 10 down to 9.
  bv::GameObject* obstacle =
      Spawn({{"name", "Obstacle"},
             {"components", {{{"type", "LetController"}, {"hp", 10}}}},
             {"children",
              {{{"name", "Part"},
                {"tag", "let"},
                {"position", {3, 0}},
                {"components", {{{"type", "BoxCollider2D"}, {"size", {2, 2}}}}}}}}});
  bv::Ref<bv::GameObject> bullet = Fire("test/Rifle");
  FlyUntilGone(bullet);
  EXPECT_FALSE(bullet);
  EXPECT_EQ(obstacle->GetComponent<LetController>()->hp, 9);
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_EQ(stamps[0].size, bv::Vector2(1, 1));
  EXPECT_EQ(stamps[0].shape, "dot");
  std::vector<bv::GameObject*> bursts = FindAll("Burst");
  ASSERT_EQ(bursts.size(), 1u);
  // The burst is placed half a unit left of the part's centre, 3 - 0.5 = 2.5, and not at the point
  // of contact near x = 1.9.
  EXPECT_EQ(bv::Vector2(bursts[0]->transform()->position()), bv::Vector2(2.5f, 0));
}

TEST_F(ProjectilesTest, ARocketOnTheGroundLeavesACraterAndABlastAndSlicesTheScenery) {
  bv::Ref<bv::GameObject> rock = Box("Rock", {3, 0}, {2, 2});
  bv::Ref<bv::GameObject> rocket = Fire("test/Rocket");
  // Taking the sounds after one step separates the launch from the impact, so the last check sees
  // the explosion clip by itself.
  Frames(1, kStep);
  EXPECT_EQ(TakePlayed(), std::vector<std::string>{bv::ClipNames::TankShot});
  Frames(30, kStep);

  EXPECT_FALSE(rocket);
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_EQ(stamps[0].size, bv::Vector2(5, 5));
  EXPECT_EQ(stamps[0].shape, "crater");
  ASSERT_EQ(blowups.size(), 1u);
  EXPECT_EQ(blowups[0].name, "Rock");
  EXPECT_EQ(blowups[0].cuts, 4);
  EXPECT_EQ(blowups[0].force, 20.0f);
  // The slicer is recorded and not run, so the rock still exists and its new tag can be read.
  EXPECT_EQ(rock->tag, "Sliced");
  EXPECT_EQ(CountNamed("Muzzle"), 1);
  EXPECT_EQ(CountNamed("Impact"), 1);
  EXPECT_EQ(TakePlayed(), std::vector<std::string>{bv::ClipNames::ExplosionShell1});
}

TEST_F(ProjectilesTest, ARocketSetsOffAWeakMineAndFliesOn) {
  bv::Ref<bv::GameObject> mine =
      Box("Mine", {3, 0}, {0.5f, 0.5f}, "mine", {{{"type", "MineController"}, {"hp", 1}}});
  bv::Ref<bv::GameObject> rocket = Fire("test/Rocket");
  Frames(30, kStep);
  EXPECT_FALSE(mine);
  // After 30 steps the rocket has covered 6 units and is well past the mine, whose right edge is
  // at 3.25.
  EXPECT_TRUE(rocket);
}

TEST_F(ProjectilesTest, AnArtilleryShellOnATrackLinkBlowsItOff) {
  bv::Ref<bv::GameObject> link = Box("Link", {3, 0}, {0.4f, 0.4f}, "track");
  link->layer = GameLayers::Track;
  bv::Ref<bv::GameObject> shell = Fire("test/Artillery");
  Frames(30, kStep);
  EXPECT_FALSE(link);
  EXPECT_FALSE(shell);
  EXPECT_EQ(stamps.size(), 1u);
  EXPECT_TRUE(blowups.empty());
}

TEST_F(ProjectilesTest, AnArtilleryShellDealsAFlatTwoToTheTankItLandsOn) {
  Hp_Controller* tank = PlayersTank({3, 0});
  // With the weak spot switched off the shell can meet just the hull. The result is 2 although the
  // prefab sets damage to 9, so that field has no part in this hit.
  tank->transform()->Find("Weak")->gameObject()->SetActive(false);
  Frames(1, kStep);
  Fire("test/Artillery");
  Frames(30, kStep);
  EXPECT_FLOAT_EQ(tank->allDamage, 2.0f);
  EXPECT_TRUE(stamps.empty());
}

TEST_F(ProjectilesTest, AnArtilleryShellSlicesAnEnemyTankAndTheKillIsCounted) {
  int kills = 0;
  struct Counter {
    int* n;
    void On() { ++*n; }
  } counter{&kills};
  EventManager::KillEnemy.Subscribe(EventManager::KillEnemyAction::Bind<&Counter::On>(&counter));
  Box("EnemyTank", {3, 0}, {2, 2}, "TankEnemy",
      {{{"type", "Hp_Controller_Enemy"}, {"hp", 100.0}, {"scoreForDeath", 100}}});
  Frames(1, kStep);
  Fire("test/Artillery");
  Frames(30, kStep);
  // One shell is enough for an enemy with 100 hit points, unlike the flat 2 the player's tank
  // takes. A count of exactly one also shows that the kill is not announced twice, and the score
  // equals scoreForDeath.
  ASSERT_EQ(blowups.size(), 1u);
  EXPECT_EQ(blowups[0].name, "EnemyTank");
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(score->GetScore(), 100);
}

// Walls and kill zones hold the level together: whatever flies into them, they stay.
class LevelHelperTest : public ProjectilesTest,
                        public ::testing::WithParamInterface<const char*> {};

// The wall has the same "Untagged" tag as the rock that the rocket slices, so it is the
// LevelHelper layer that protects it. Besides the reference, IsDestroying is checked to catch a
// wall that is already marked for removal.
TEST_P(LevelHelperTest, IsNeverPunchedSlicedOrRemoved) {
  bv::Ref<bv::GameObject> wall = Box("Wall", {3, 0}, {1, 6});
  wall->layer = GameLayers::LevelHelper;
  bv::Ref<bv::GameObject> projectile = Fire(GetParam());
  Frames(40, kStep);
  ASSERT_TRUE(wall);
  EXPECT_FALSE(wall->IsDestroying());
  EXPECT_EQ(wall->tag, "Untagged");
  EXPECT_TRUE(stamps.empty());
  EXPECT_TRUE(blowups.empty());
  EXPECT_FALSE(projectile);
}

// Cuts the five characters of "test/", since a slash is not allowed in a test name: "test/Rifle"
// becomes "Rifle".
INSTANTIATE_TEST_SUITE_P(Projectiles, LevelHelperTest,
                         ::testing::Values("test/Shell", "test/Rifle", "test/Rocket",
                                           "test/Artillery"),
                         [](const auto& info) { return std::string(info.param).substr(5); });

// A hazard tag on an object that lacks its behaviour is a content slip: the projectile does
// the rest of its row.
class MissingBehaviourTest : public ProjectilesTest,
                             public ::testing::WithParamInterface<const char*> {};

// The box has the tag but no matching controller to call. The bullet must still be used up and
// leave one burst and one impact effect, as if the call had been made.
TEST_P(MissingBehaviourTest, SkipsTheCallAndKeepsTheRestOfTheRow) {
  Box("Bare", {3, 0}, {1, 1}, GetParam());
  bv::Ref<bv::GameObject> bullet = Fire("test/Rifle");
  FlyUntilGone(bullet);
  EXPECT_FALSE(bullet);
  EXPECT_EQ(CountNamed("Burst"), 1);
  EXPECT_EQ(CountNamed("Impact"), 1);
}

INSTANTIATE_TEST_SUITE_P(Tags, MissingBehaviourTest,
                         ::testing::Values("mine", "barrelsGas", "let"));

}  // namespace
}  // namespace combat_test
