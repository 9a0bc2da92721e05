/*
 * Sets off mines, barrels, blocks and obstacles with shells, blasts and moving bodies, then checks
 * what was removed, what was paid and how many effects appeared. Static builders place one hazard
 * each, a trigger is launched at it, and a counted number of fixed steps carries the action
 * through before the score, the money and the recorded blow-ups are read. Several tests stop
 * between two steps, so their frame counts are part of what they check. The last group turns
 * gravity back on and adds a level controller to follow an enemy's death through to the win.
 */
#include <functional>
#include <string>
#include <vector>

#include "combat/BarellGasController.h"
#include "combat/CombatFixture.h"
#include "combat/ExplosionController.h"
#include "combat/HpBlockController.h"
#include "combat/LetController.h"
#include "combat/MineController.h"
#include "core/EventManager.h"
#include "levels/LevelCompleteController.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace combat_test {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// Hazards on a field without gravity: what sets them off, what they pay, and how one blast
// leads to the next.
class HazardsTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    // With no attack bonus a shell deals the damage it is given, so the numbers in the tests can
    // be read directly.
    SetAttack(0);
    bv::Physics2D::SetGravity({0, 0});
    // The hazards get a renamed copy of the explosion, so that counting "Wave" finds their blasts
    // and not the one a shell leaves behind.
    json wave = ExplosionTemplate();
    wave["name"] = "Wave";
    bv::Prefab::Register("test/Wave", wave);
    bv::Prefab::Register("test/Fire", {{"name", "Fire"}});
  }

 public:
  // The builders are public and static because the parameter lambdas below call them from outside
  // the class, with no fixture object at hand.
  static bv::GameObject* Mine(bv::Vector2 at, int hp) {
    return Box("Mine", at, {1, 0.4f}, "mine",
               {{{"type", "MineController"},
                 {"hp", hp},
                 {"score", 25},
                 {"explsoionWave", "test/Wave"},
                 {"particleExplsoion", {"test/Fire"}}}});
  }
  static bv::GameObject* Barrel(bv::Vector2 at, int hp, float size = 1) {
    return Box("Barrel", at, {size, size}, "barrelsGas",
               {{{"type", "BarellGasController"},
                 {"hp", hp},
                 {"ScoreForDestroy", 40},
                 {"EarnedMoneyForDestroy", 15},
                 {"explsoionWave", "test/Wave"},
                 {"particleExplsoion", {"test/Fire"}}}});
  }
  // The tag is "wood" for every material; only objectMaterial tells wood (0), iron (1) and cement
  // (2) apart.
  static bv::GameObject* Block(bv::Vector2 at, int material) {
    return Box("Block", at, {1, 1}, "wood",
               {{{"type", "HpBlockController"},
                 {"objectMaterial", material},
                 {"ScoreForDestroy", 30},
                 {"EarnedMoneyForDestroy", 10}}});
  }
  // A solid body sliding into whatever is ahead of it.
  static bv::GameObject* Mover(const std::string& tag, bv::Vector2 at, bv::Vector2 velocity) {
    bv::GameObject* go = Spawn({{"name", "Mover"},
                                {"tag", tag},
                                {"position", {at.x, at.y}},
                                {"components",
                                 {{{"type", "Rigidbody2D"}, {"gravityScale", 0.0}, {"mass", 2.0}},
                                  {{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}}}}});
    // There is no gravity, so the body keeps this velocity until it touches something, and against
    // a target at rest it is also the relative speed of the knock.
    go->GetComponent<bv::Rigidbody2D>()->SetVelocity(velocity);
    return go;
  }
  // Takes no damage argument, unlike FireShell, so the shell keeps whatever its prefab gives it.
  static void Shoot(bv::Vector2 at, bv::Vector2 velocity) {
    bv::Instantiate(bv::Prefab("test/Shell"), bv::Vector3(at), 0)
        ->GetComponent<bv::Rigidbody2D>()
        ->SetVelocity(velocity);
  }
  static void BlastAt(bv::Vector2 at, float radius) {
    bv::GameObject* blast = bv::Instantiate(bv::Prefab("test/Explosion"), bv::Vector3(at), 0);
    // Has to be set before the next frame runs, as the blast sizes its trigger from the radius on
    // its first frame.
    blast->GetComponent<ExplosionController>()->explosionRadius = radius;
    // Two or three steps are enough for the blast to act, and it is gone before a test that runs
    // five frames places another.
    bv::Destroy(blast, 0.05f);
  }
  int Score() const { return score->GetScore(); }
  int Earned() const { return earned->GetEarnedMoney(); }
};

// What sets a mine off, and whether that pays.
struct MineCase {
  const char* name;
  // Called by the test once the mine exists. The parameters themselves are built before SetUp has
  // run, so nothing may be spawned while they are listed.
  std::function<void()> trigger;  // aimed at a mine at (3, 0)
  int score;
};
// GoogleTest finds this by its argument type and prints the name in failure messages; without it
// the struct would be shown as raw bytes.
void PrintTo(const MineCase& c, std::ostream* os) { *os << c.name; }

// CombatFixture already supplies the GoogleTest base class, so only the parameter interface is
// added here.
class MineTriggerTest : public HazardsTest, public ::testing::WithParamInterface<MineCase> {};

TEST_P(MineTriggerTest, GoesOffOnceAndPaysOnlyWhenShot) {
  bv::Ref<bv::GameObject> mine = Mine({3, 0}, 30);
  GetParam().trigger();
  // The slowest trigger is a mover at speed 6 with 1.25 to cover, from its edge at 1.25 to the
  // mine's at 2.5. It arrives after about 0.21 of these 0.8 seconds.
  Frames(40, kStep);

  EXPECT_FALSE(mine);
  EXPECT_EQ(Score(), GetParam().score);
  EXPECT_EQ(Earned(), 0);  // a mine pays no battle money
  EXPECT_EQ(CountNamed("Fire"), 1);
  EXPECT_EQ(FindAll("Fire")[0]->transform()->localScale(), bv::Vector3(5, 5, 5));
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, MineTriggerTest,
    ::testing::Values(
        // The shell's own blast hits the dead mine a step later and must not pay again.
        MineCase{"ShellOfDamage40",
                 [] {
                   HazardsTest::Shoot({0, 0}, {10, 0});
                 },
                 25},
        MineCase{"TrackLink",
                 [] {
                   HazardsTest::Mover("track", {1, 0}, {6, 0});
                 },
                 0},
        MineCase{"PlayersHull",
                 [] {
                   HazardsTest::Mover("Player", {1, 0}, {6, 0});
                 },
                 0},
        MineCase{"FallingDebris",
                 [] {
                   // Debris pays the full 25, just as a shell does. Only the track link and the
                   // player's hull set the mine off for nothing.
                   HazardsTest::Mover("Sliced", {1, 0}, {6, 0});
                 },
                 25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HazardsTest, AMineBlastHasRadiusOneOrTwoAndGoesAfterHalfASecond) {
  MineController* mine = Mine({0, 0}, 10)->GetComponent<MineController>();
  // Called directly, with no frame in between, so the wave must already exist when KillMine
  // returns.
  mine->KillMine(true);
  std::vector<bv::GameObject*> waves = FindAll("Wave");
  ASSERT_EQ(waves.size(), 1u);
  const float r = waves[0]->GetComponent<ExplosionController>()->explosionRadius;
  // The radius varies between runs, so either value is accepted.
  EXPECT_TRUE(r == 1.0f || r == 2.0f) << r;
  // 24 steps are 0.48 seconds and the two that follow make 0.52, which brackets the half second
  // from both sides.
  Frames(24, kStep);
  EXPECT_EQ(CountNamed("Wave"), 1);
  Frames(2, kStep);
  EXPECT_EQ(CountNamed("Wave"), 0);
}

TEST_F(HazardsTest, ABarrelWithSixtySurvivesOneBlastAndGoesOffOnTheSecond) {
  // The reference is to the component and turns false once its object is destroyed, so it can
  // still be tested after the second blast.
  bv::Ref<BarellGasController> barrel = Barrel({0, 0}, 60)->GetComponent<BarellGasController>();
  BlastAt({-1, 0}, 1);
  Frames(5, kStep);
  ASSERT_TRUE(barrel);
  // One blast takes 50 from a barrel: 60 leaves 10, and the second blast finishes it. Nothing is
  // paid for the damage alone.
  EXPECT_EQ(barrel->hp, 10);
  EXPECT_EQ(Score(), 0);

  BlastAt({-1, 0}, 1);
  Frames(5, kStep);
  EXPECT_FALSE(barrel);
  EXPECT_EQ(Score(), 40);
  EXPECT_EQ(Earned(), 15);
  EXPECT_EQ(CountNamed("Fire"), 1);
}

TEST_F(HazardsTest, ABarrelsBlastSetsOffTheNextWhoseBlastSetsOffAThirdAStepLater) {
  // Wide barrels spaced so that a blast of 2 to 5 always reaches the neighbour and never the
  // one after it.
  bv::Ref<bv::GameObject> first = Barrel({0, 0}, 10, 2.4f);
  // Each barrel reaches 1.2 to either side of its centre. Seen from the first, the second begins
  // at 3.15 - 1.2 = 1.95, inside the smallest blast of 2, and the third at 6.3 - 1.2 = 5.1,
  // outside the largest of 5. Moving or resizing a barrel has to keep both gaps, or the result
  // depends on the radius drawn.
  bv::Ref<bv::GameObject> second = Barrel({3.15f, 0}, 50, 2.4f);
  // 50 hit points are exactly what one blast takes, so a single blast is enough for each
  // neighbour.
  bv::Ref<bv::GameObject> third = Barrel({6.3f, 0}, 50, 2.4f);
  first->GetComponent<BarellGasController>()->HitBarrels(10);
  // The first blast starts with the next frame and catches the second barrel in its step.
  Frames(1, kStep);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  // An object can be marked for destruction while its reference still holds, so both are checked:
  // the second blast must not have touched this barrel yet.
  EXPECT_TRUE(third && !third->IsDestroying());
  Frames(1, kStep);
  EXPECT_FALSE(third);
  EXPECT_EQ(Score(), 3 * 40);
  EXPECT_EQ(Earned(), 3 * 15);
}

// Two hits that land in one physics step, and the blasts they leave a step later.
struct DoubleHitCase {
  const char* name;
  // Builds the target when the test calls it, since the parameter list is made before there is a
  // scene to place it in.
  std::function<bv::GameObject*()> target;  // placed at (3, 0)
  int score, earned;
};
void PrintTo(const DoubleHitCase& c, std::ostream* os) { *os << c.name; }

class DoubleHitTest : public HazardsTest, public ::testing::WithParamInterface<DoubleHitCase> {};

TEST_P(DoubleHitTest, ExplodesAndPaysOnce) {
  bv::Ref<bv::GameObject> target = GetParam().target();
  // Both shells start at the same x with the same speed and so arrive in the same step. Offsets of
  // 0.1 keep them within the mine's half height of 0.2, and either shell's 40 alone beats the 30
  // hit points.
  FireShell({0, 0.1f}, {10, 0}, 40);
  FireShell({0, -0.1f}, {10, 0}, 40);
  Frames(30, kStep);

  EXPECT_FALSE(target);
  EXPECT_EQ(Score(), GetParam().score);
  EXPECT_EQ(Earned(), GetParam().earned);
  // One explosion leaves one Fire and one Wave. This is an upper bound because the wave is
  // short-lived and may have gone by now.
  EXPECT_LE(CountNamed("Fire") + CountNamed("Wave"), 2);
}

INSTANTIATE_TEST_SUITE_P(Targets, DoubleHitTest,
                         ::testing::Values(DoubleHitCase{"Mine",
                                                         [] {
                                                           return HazardsTest::Mine({3, 0}, 30);
                                                         },
                                                         25, 0},
                                           DoubleHitCase{"Barrel",
                                                         [] {
                                                           return HazardsTest::Barrel({3, 0}, 30);
                                                         },
                                                         40, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HazardsTest, TwoBlastsInOneStepDestroyABlockAndPayOnce) {
  bv::Ref<bv::GameObject> block = Block({0, 0}, 2);
  BlastAt({-1, 0}, 1);
  BlastAt({1, 0}, 1);
  Frames(5, kStep);
  // Unlike a mine or a barrel, a destroyed block stays in the scene and is only retagged, so the
  // reference is still good here.
  EXPECT_EQ(block->tag, "Sliced");
  EXPECT_EQ(blowups.size(), 3u);  // its own cut, then one for each blast
  EXPECT_EQ(Score(), 30);
  EXPECT_EQ(Earned(), 10);
}

TEST_F(HazardsTest, AShellDestroysABlockForItsScoreAndMoney) {
  // Material 1 is iron with 20000 hit points, so one shell with its blast must be enough even for
  // the toughest block.
  bv::Ref<bv::GameObject> block = Block({3, 0}, 1);
  FireShell({0, 0}, {10, 0});
  Frames(30, kStep);
  EXPECT_EQ(block->tag, "Sliced");
  EXPECT_EQ(Score(), 30);
  EXPECT_EQ(Earned(), 10);
}

TEST_F(HazardsTest, BlockHitPointsComeFromTheMaterial) {
  HpBlockController* wood = Block({0, 0}, 0)->GetComponent<HpBlockController>();
  HpBlockController* iron = Block({0, 3}, 1)->GetComponent<HpBlockController>();
  HpBlockController* cement = Block({0, 6}, 2)->GetComponent<HpBlockController>();
  // The hit points are filled in from the material during the first frame and can't be checked
  // before it.
  Frames(1, kStep);
  EXPECT_EQ(wood->hp, 20.0f);
  EXPECT_EQ(iron->hp, 20000.0f);
  EXPECT_EQ(cement->hp, 200.0f);
}

// A knock at a relative speed: wood breaks above 200 (squared), cement above 400, iron above
// 600, and a knock pays nothing.
struct KnockCase {
  int material;
  float speed;
  bool shatters;
};
void PrintTo(const KnockCase& c, std::ostream* os) {
  *os << "material " << c.material << " at " << c.speed;
}

class BlockKnockTest : public HazardsTest, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(BlockKnockTest, ShattersOnlyAboveItsMaterialsThreshold) {
  const KnockCase& c = GetParam();
  bv::GameObject* block = Block({3, 0}, c.material);
  // The gap is 0.75, from the mover's edge at 1.75 to the block's at 2.5. Even at speed 14 it is
  // crossed in three steps, well within the ten below.
  Mover("Untagged", {1.5f, 0}, {c.speed, 0});
  Frames(10, kStep);

  EXPECT_EQ(block->tag, c.shatters ? "Sliced" : "wood");
  ASSERT_EQ(blowups.size(), c.shatters ? 1u : 0u);
  if (c.shatters) {
    EXPECT_EQ(blowups[0].cuts, 2);
    // A knock cuts with force 2, where a block killed by a blast flies apart with force 5.
    EXPECT_EQ(blowups[0].force, 2.0f);
    // The controller goes with the shattering, so the pieces can't break or pay again through it.
    EXPECT_EQ(block->GetComponent<HpBlockController>(), nullptr);
  }
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(Earned(), 0);
}

// The speeds sit just either side of each threshold: 14 squared is 196 and 15 squared 225 for wood
// at 200, 21 squared is 441 for cement at 400, and 25 squared is 625 for iron at 600. The 15 on
// cement and the 21 on iron show that the thresholds really differ.
INSTANTIATE_TEST_SUITE_P(Knocks, BlockKnockTest,
                         ::testing::Values(KnockCase{0, 15, true}, KnockCase{0, 14, false},
                                           KnockCase{2, 15, false}, KnockCase{2, 21, true},
                                           KnockCase{1, 21, false}, KnockCase{1, 25, true}));

TEST_F(HazardsTest, AnObstacleOnlyCountsDownAndStays) {
  bv::GameObject* obstacle =
      Spawn({{"name", "Obstacle"},
             {"components", {{{"type", "LetController"}, {"hp", 10}}}},
             {"children",
              {{{"name", "Part"},
                {"tag", "let"},
                {"position", {3, 0}},
                {"components", {{{"type", "BoxCollider2D"}, {"size", {2, 2}}}}}}}}});
  FireShell({0, 0}, {10, 0}, 25);
  Frames(30, kStep);
  // 10 - 25 = -15: the count runs below zero and nothing happens at zero. The shell strikes the
  // child tagged "let", yet the hit points lost are those of the controller on its parent.
  EXPECT_EQ(obstacle->GetComponent<LetController>()->hp, -15);
  EXPECT_FALSE(obstacle->IsDestroying());
  EXPECT_EQ(stamps.size(), 1u);
}

// A counted enemy that leaves the battle through a kill zone still dies for the count.
class KillZoneEnemyTest : public HazardsTest {
 protected:
  void SetUp() override {
    HazardsTest::SetUp();
    // Has to follow the base SetUp, which switches gravity off.
    bv::Physics2D::SetGravity({0, -9.81f});
    // In place before a test spawns its enemy, because an enemy announces itself on its first
    // frame and the level must be there to hear it.
    bv::GameObject::Create("Level")->AddComponent<LevelCompleteController>();
    EventManager::LevelComplete.Subscribe(
        EventManager::LevelCompleteAction::Bind<&KillZoneEnemyTest::OnWin>(this));
    EventManager::KillEnemy.Subscribe(
        EventManager::KillEnemyAction::Bind<&KillZoneEnemyTest::OnKill>(this));
  }
  void OnWin() { ++wins; }
  void OnKill() { ++kills; }
  // Without a Rigidbody2D the tank hangs where it is placed despite the gravity, which keeps it in
  // the line of a level shot.
  static bv::GameObject* EnemyTank(bv::Vector2 at, const std::string& tag, bool dynamic) {
    json components = {{{"type", "BoxCollider2D"}, {"size", {2, 1}}},
                       {{"type", "Hp_Controller_Enemy"}, {"hp", 100.0}, {"scoreForDeath", 100}}};
    if (dynamic) components.push_back({{"type", "Rigidbody2D"}});
    return Spawn({{"name", "EnemyTank"},
                  {"tag", tag},
                  {"position", {at.x, at.y}},
                  {"components", components}});
  }
  int wins = 0, kills = 0;
};

TEST_F(KillZoneEnemyTest, AnEnemyTankPushedIntoAKillZoneIsCountedAndTheLevelIsWon) {
  Spawn({{"name", "Pit"},
         {"position", {0, -5}},
         {"components",
          {{{"type", "BoxCollider2D"}, {"size", {40, 1}}, {"isTrigger", true}},
           {{"type", "DestroyObject"}}}}});
  bv::Ref<bv::GameObject> tank = EnemyTank({0, 0}, "TankEnemy", true);
  Frames(80, kStep);
  EXPECT_FALSE(tank);
  // The pit removes the tank without a shot, yet the death counts once, pays the full 100 and, as
  // this is the only enemy, wins the level.
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(Score(), 100);
}

TEST_F(KillZoneEnemyTest, AnEnemyTankThatARocketBlowsApartIsCountedKilled) {
  // Tagged as a line-of-fire blocker rather than "TankEnemy": to the rocket it is scenery.
  EnemyTank({3, 0}, "Enemy", false);
  bv::Prefab::Register("test/Rocket", {{"name", "Rocket"},
                                       {"layer", "EnemyShell"},
                                       {"components",
                                        {{{"type", "Rigidbody2D"}, {"gravityScale", 0.0}},
                                         {{"type", "CircleCollider2D"}, {"isTrigger", true}},
                                         {{"type", "ShellControllerRPG"}}}}});
  bv::Instantiate(bv::Prefab("test/Rocket"), bv::Vector3(0, 0), 0)
      ->GetComponent<bv::Rigidbody2D>()
      ->SetVelocity({10, 0});
  Frames(30, kStep);
  ASSERT_EQ(blowups.size(), 1u);
  EXPECT_EQ(blowups[0].name, "EnemyTank");
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace combat_test
