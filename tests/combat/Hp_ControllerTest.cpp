/*
 * Drives the player's hit-point controller through damage and death and reads the results where
 * the player would see them, in the panel's bar and text. The panel is spawned first, then
 * PlayerTank builds a tank and runs one frame so that the controller takes its armor and draws it.
 * After that the tests call Hp_Damage or Kill directly, with no shells involved. The layer given
 * to the tank decides which death it gets: on the player's layer the battle ends, on another the
 * score is paid.
 */
#include "combat/CombatFixture.h"
#include "combat/GameLayers.h"
#include "combat/HpPanel.h"
#include "combat/Hp_Controller.h"
#include "core/EventManager.h"
#include "enemies/EnemyAiming.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/TankAiming.h"

namespace combat_test {
namespace {

// The player's tank with the battle screen's bar and text, a turret that can fly off, and
// counters on the outcome events.
class Hp_ControllerTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    SetArmor(150);
    EventManager::GameOver.Subscribe(
        EventManager::GameOverAction::Bind<&Hp_ControllerTest::OnGameOver>(this));
    // The "#" references are matched to the ids of the children in this same description, so an id
    // and its reference must be changed together.
    Spawn({{"name", "HpPanel"},
           {"components", {{{"type", "HpPanel"}, {"HpBar", "#bar"}, {"HpBarText", "#text"}}}},
           {"children",
            {{{"name", "Bar"},
              {"id", "bar"},
              {"components", {{{"type", "Image"}, {"fillMethod", 1}}}}},
             {{"name", "Text"}, {"id", "text"}, {"components", {{{"type", "Text"}}}}}}}});
  }

  // The tower starts out of the simulation and Boom starts inactive while Smoke is on, so a change
  // in any of them after a death is the death's own doing.
  Hp_Controller* PlayerTank(int layer = GameLayers::Player) {
    bv::GameObject* tank =
        Spawn({{"name", "Tank"},
               {"layer", layer},
               {"components",
                {{{"type", "Animator"}},
                 {{"type", "Hp_Controller"},
                  {"anim", "#self"},
                  {"Towers", "#tower"},
                  {"Explosion", "#boom"},
                  {"Smoke", "#smoke"},
                  {"scoreForDeath", 40}}}},
               {"id", "self"},
               {"children",
                {{{"name", "Tower"},
                  {"id", "tower"},
                  {"components",
                   {{{"type", "Rigidbody2D"}, {"simulated", false}, {"gravityScale", 0.0}}}}},
                 {{"name", "Boom"}, {"id", "boom"}, {"active", false}},
                 {{"name", "Smoke"}, {"id", "smoke"}}}}});
    // The first frame fills the hit points from the armor; damage dealt earlier would meet a tank
    // that has none set.
    Frames(1);
    return tank->GetComponent<Hp_Controller>();
  }

  static std::string Shown() {
    return HpPanel::Instance->HpBarText->GetComponent<bv::Text>()->text;
  }
  static float Fill() { return HpPanel::Instance->HpBar->GetComponent<bv::UiImage>()->fillAmount; }
  void OnGameOver() { ++gameOvers; }

  int gameOvers = 0;
};

TEST_F(Hp_ControllerTest, FirstFrameShowsTheFullArmorAsHitPoints) {
  Hp_Controller* hp = PlayerTank();
  EXPECT_EQ(hp->hp, 150.0f);
  EXPECT_EQ(Shown(), "150.0 / 150");
  EXPECT_EQ(Fill(), 1.0f);
  // The first frame also makes this tank the shared instance.
  EXPECT_EQ(Hp_Controller::Instance.Get(), hp);
}

struct DamageCase {
  std::vector<float> hits;
  // Damage taken so far, not hit points left: it runs from 0 for an intact tank up to the armor of
  // 150 for a dead one.
  float allDamage;
  float fill;
  const char* shown;
  bool dead;
};
inline void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.shown; }

class Hp_ControllerDamageTest : public Hp_ControllerTest,
                                public ::testing::WithParamInterface<DamageCase> {};

// The total is held between 0 and 150. Damage of 10 and then -50, a repair, gives 0 and not -40,
// and a hit of 200 counts as 150. Two hits of 0.4 must add up to 0.8, so fractions are kept and
// not rounded hit by hit.
TEST_P(Hp_ControllerDamageTest, KeepsDamageWithinTheTankAndShowsWhatIsLeft) {
  const DamageCase& c = GetParam();
  Hp_Controller* hp = PlayerTank();
  for (float hit : c.hits) hp->Hp_Damage(hit);
  EXPECT_NEAR(hp->allDamage, c.allDamage, 1e-4f);
  EXPECT_NEAR(Fill(), c.fill, 1e-5f);
  EXPECT_EQ(Shown(), c.shown);
  EXPECT_EQ(hp->isKill, c.dead);
  EXPECT_EQ(gameOvers, c.dead ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, Hp_ControllerDamageTest,
    ::testing::Values(DamageCase{{12.3f}, 12.3f, 137.7f / 150, "137.7 / 150", false},
                      DamageCase{{10, -50}, 0, 1, "150.0 / 150", false},
                      DamageCase{{200}, 150, 0, "0.0 / 150", true},
                      DamageCase{{150}, 150, 0, "0.0 / 150", true},
                      DamageCase{{0.4f, 0.4f}, 0.8f, 149.2f / 150, "149.2 / 150", false}));

TEST_F(Hp_ControllerTest, ThePlayersTankDiesOnce) {
  Hp_Controller* hp = PlayerTank();
  bv::GameObject* tower = hp->Towers;
  hp->Hp_Damage(500);

  EXPECT_TRUE(hp->isKill);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(score->scores, 0);  // losing your own tank scores nothing
  EXPECT_TRUE(hp->anim->GetBool("Destroy"));
  EXPECT_TRUE(tower->GetComponent<bv::Rigidbody2D>()->simulated());
  EXPECT_TRUE(hp->Explosion->activeSelf());
  EXPECT_FALSE(hp->Smoke->activeSelf());
  Frames(3, 0.02f);
  const bv::Vector2 flying = tower->GetComponent<bv::Rigidbody2D>()->velocity();
  // The tower has no gravity of its own, so an upward speed can only come from the push it got at
  // the death.
  EXPECT_GT(flying.y, 0.0f);

  // The wreck soaks up whatever comes after.
  hp->Smoke->SetActive(true);
  // Smoke was switched back on as a probe: the death turns it off, so if it is still on after this
  // hit and the Kill, the death did not run again.
  hp->Hp_Damage(30);
  hp->Kill();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_TRUE(hp->Smoke->activeSelf());
  EXPECT_EQ(hp->allDamage, 150.0f);
}

TEST_F(Hp_ControllerTest, ATankOffThePlayerLayerJustPlaysItsDestructionWithoutEndingTheBattle) {
  Hp_Controller* hp = PlayerTank(0);
  hp->Hp_Damage(500);
  EXPECT_TRUE(hp->anim->GetBool("Destroy"));
  EXPECT_TRUE(hp->isKill);
  EXPECT_EQ(gameOvers, 0);
  EXPECT_EQ(score->scores, 40);
  // The blown-up look belongs to the player's own death; here Boom stays off and only the
  // animation plays.
  EXPECT_FALSE(hp->Explosion->activeSelf());
}

// A gunner's tank dies once: hits on its wreck neither pay again nor ask for more tanks.
TEST_F(Hp_ControllerTest, AGunnersTankPaysAndAsksForARespawnOncePerLife) {
  Hp_Controller* hp = PlayerTank(0);
  hp->gameObject()->AddComponent<EnemyAiming>();
  int respawns = 0;
  struct Counter {
    int* n;
    void Hit() { ++*n; }
  } counter{&respawns};
  // Spawn here is the controller's static event, not the fixture's function of the same name. It
  // outlives this test, so the handler must come off before the counter on the stack is gone; an
  // assertion that returns early in between would skip that.
  Hp_Controller::Spawn.Subscribe(EventManager::Handler<>::Bind<&Counter::Hit>(&counter));
  hp->Hp_Damage(500);
  for (int i = 0; i < 3; ++i) hp->Hp_Damage(10);
  hp->Kill();
  Hp_Controller::Spawn.Unsubscribe(EventManager::Handler<>::Bind<&Counter::Hit>(&counter));
  EXPECT_EQ(score->scores, 40);
  EXPECT_EQ(respawns, 1);
}

TEST_F(Hp_ControllerTest, DeathStopsTheAiming) {
  // The aiming sits on an object of its own that the tank has no reference to, and the death must
  // still reach it.
  auto* aiming = bv::GameObject::Create("Aiming")->AddComponent<TankAiming>();
  Hp_Controller* hp = PlayerTank();
  hp->Kill();
  EXPECT_TRUE(aiming->isDead);
}

TEST_F(Hp_ControllerTest, TextShowsOneDecimalLeftOverThePlainMaximum) {
  EXPECT_EQ(Hp_Controller::HpText(150, 0), "150.0 / 150");
  EXPECT_EQ(Hp_Controller::HpText(150, 12.3f), "137.7 / 150");
  // The first argument is the maximum and the second the damage taken: 137.5 - 100 leaves 37.5.
  // The maximum shows a decimal only if it has one, while what is left always does.
  EXPECT_EQ(Hp_Controller::HpText(137.5f, 100), "37.5 / 137.5");
  EXPECT_EQ(Hp_Controller::HpText(1200, 1200), "0.0 / 1200");
}

TEST_F(Hp_ControllerTest, ASecondPanelRemovesItselfAndTheFirstKeepsDrawing) {
  bv::Ref<bv::GameObject> second =
      Spawn({{"name", "Panel2"}, {"components", {{{"type", "HpPanel"}}}}});
  Frames(1);
  // The second panel has no bar or text wired, so if it took over as the shared instance, the
  // damage below would have nowhere to be drawn.
  EXPECT_FALSE(second);
  Hp_Controller* hp = PlayerTank();
  hp->Hp_Damage(15);
  EXPECT_EQ(Shown(), "135.0 / 150");
}

}  // namespace
}  // namespace combat_test
