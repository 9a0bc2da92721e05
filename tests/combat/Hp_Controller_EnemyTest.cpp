/*
 * Checks an enemy tank's hit points, its bar and what its death sends out. EnemyTank builds a
 * motionless tank with a bar as its child, and damage comes either from direct calls to Hp_Damage
 * or from shells flown into the hull. The handlers subscribed in SetUp collect the spawn
 * announcement and the kills, so a death that ran twice would show in the counts as well as in the
 * score and money.
 */
#include "combat/CombatFixture.h"
#include "combat/Hp_Controller_Enemy.h"
#include "core/EventManager.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace combat_test {
namespace {

constexpr float kStep = 0.02f;

// An enemy tank standing still, with its own bar, and counters on what its death tells.
class Hp_Controller_EnemyTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    // With no attack bonus, a shell fired with 20 deals exactly 20 before any zone multiplies it.
    SetAttack(0);
    EventManager::KillEnemy.Subscribe(
        EventManager::KillEnemyAction::Bind<&Hp_Controller_EnemyTest::OnKill>(this));
    EventManager::SpawnEnemy.Subscribe(
        EventManager::SpawnEnemyAction::Bind<&Hp_Controller_EnemyTest::OnSpawn>(this));
  }

  Hp_Controller_Enemy* EnemyTank(float hp, json extraChildren = json::array()) {
    json children = {
        {{"name", "HpBar"},
         {"id", "bar"},
         {"position", {0, 1.5}},
         {"components", {{{"type", "HpBar"}}, {{"type", "SpriteRenderer"}}}},
         {"children", {{{"name", "Fill"}, {"components", {{{"type", "SpriteRenderer"}}}}}}}}};
    // Extra children join the same description, so a weak spot can refer to the tank as "#self".
    for (auto& c : extraChildren) children.push_back(c);
    // The hull is a 2 by 2 box at (3, 0), so it spans 2 to 4 across and -1 to 1 in height. The
    // shots below are aimed by these edges.
    bv::GameObject* tank = Spawn({{"name", "EnemyTank"},
                                  {"id", "self"},
                                  {"tag", "TankEnemy"},
                                  {"position", {3, 0}},
                                  {"components",
                                   {{{"type", "BoxCollider2D"}, {"size", {2, 2}}},
                                    {{"type", "Animator"}},
                                    {{"type", "Hp_Controller_Enemy"},
                                     {"anim", "#self"},
                                     {"hp", hp},
                                     {"HpBar", "#bar"},
                                     {"scoreForDeath", 70},
                                     {"earningMoneyForDeath", 25}}}},
                                  {"children", children}});
    return tank->GetComponent<Hp_Controller_Enemy>();
  }

  static float BarFill(Hp_Controller_Enemy* enemy) {
    // The visible share is the fill of the child named "Fill", not of the bar's own sprite.
    return enemy->HpBar->transform()
        ->Find("Fill")
        ->gameObject()
        ->GetComponent<bv::SpriteRenderer>()
        ->fillAmount;
  }
  void OnKill() { ++kills; }
  void OnSpawn(int score) { announced.push_back(score); }

  int kills = 0;
  std::vector<int> announced;
};

TEST_F(Hp_Controller_EnemyTest, AnnouncesItselfWithItsScoreOnItsFirstFrame) {
  EnemyTank(100);
  // Nothing is sent while the tank is being built. A listener subscribed before the first frame
  // therefore misses nothing.
  EXPECT_TRUE(announced.empty());
  Frames(1);
  EXPECT_EQ(announced, std::vector<int>{70});
}

TEST_F(Hp_Controller_EnemyTest, BarShowsTheShareLeft) {
  Hp_Controller_Enemy* enemy = EnemyTank(100);
  enemy->Hp_Damage(25);
  EXPECT_FLOAT_EQ(BarFill(enemy), 0.75f);
  // Negative damage repairs, but no further than full: 25 - 80 would be -55 and is held at 0.
  enemy->Hp_Damage(-80);
  EXPECT_EQ(enemy->allDamage, 0.0f);
  EXPECT_EQ(BarFill(enemy), 1.0f);
}

TEST_F(Hp_Controller_EnemyTest, BarStaysLevelWhileTheTankTilts) {
  Hp_Controller_Enemy* enemy = EnemyTank(100);
  Frames(1);
  // The bar is a child and turns with the hull, so it has to be levelled again in the next frame.
  // The check uses an angle difference because 0 and 360 are the same direction.
  enemy->transform()->SetRotation(30);
  Frames(1);
  EXPECT_NEAR(bv::Mathf::DeltaAngle(enemy->HpBar->transform()->rotation(), 0), 0.0f, 1e-3f);
}

TEST_F(Hp_Controller_EnemyTest, TwoShellsInOneStepOnADyingTankPayOnce) {
  Hp_Controller_Enemy* enemy = EnemyTank(30);
  bv::Ref<bv::GameObject> tank = enemy->gameObject();
  // Equal start and speed bring both shells to the hull's edge at 2 in the same step, after about
  // 0.2 seconds. Each alone is enough for 30 hit points.
  FireShell({0, 0.5f}, {10, 0}, 40);
  FireShell({0, -0.5f}, {10, 0}, 40);
  Frames(15, kStep);

  ASSERT_TRUE(tank);
  EXPECT_TRUE(enemy->isKill);
  // Two hits of 40 are held at the tank's 30 and not summed to 80.
  EXPECT_EQ(enemy->allDamage, 30.0f);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(earned->earnedMoney, 25);
  EXPECT_EQ(score->scores, 70);
  EXPECT_TRUE(enemy->anim->GetBool("Destroy"));
  EXPECT_FALSE(enemy->HpBar->activeSelf());
  // The second shell is still used up on the wreck; it bursts like the first but pays nothing.
  EXPECT_EQ(CountNamed("Impact"), 2);

  // The wreck stays a moment, then goes with everything on it.
  Frames(25, kStep);
  EXPECT_TRUE(tank);
  // The wreck was still there 0.8 seconds into the test and has to be gone by 1.6.
  Frames(40, kStep);
  EXPECT_FALSE(tank);
  EXPECT_EQ(CountNamed("HpBar"), 0);
}

TEST_F(Hp_Controller_EnemyTest, ShellInAWeakSpotOnTheHullDealsBothZoneAndDirectDamage) {
  Hp_Controller_Enemy* enemy = EnemyTank(
      500,
      {{{"name", "Weak"},
        {"tag", "TankEnemy"},
        {"position", {-0.8, 0}},
        {"components",
         {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {0.4, 2}}},
          {{"type", "CriticalTankHpEnemy"}, {"hp_controll", "#self"}, {"multiplyDamage", 2.0}}}}}});
  FireShell({0, 0}, {10, 0}, 20);
  Frames(30, kStep);
  // The zone covers 2.0 to 2.4, flush with the hull's front, so the shell meets both: 20 from the
  // hull plus 2 x 20 from the zone makes 60. With 500 hit points the total stays clear of the
  // upper limit.
  EXPECT_FLOAT_EQ(enemy->allDamage, 20.0f + 2.0f * 20.0f);
}

}  // namespace
}  // namespace combat_test
