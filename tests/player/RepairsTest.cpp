#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "camera/CameraController.h"
#include "camera/CameraShell.h"
#include "combat/HpPanel.h"
#include "combat/Hp_Controller.h"
#include "core/EarnedMoneyController.h"
#include "core/EventManager.h"
#include "core/MoneyManager.h"
#include "enemies/EnemyAiming.h"
#include "enemies/EnemyDogface.h"
#include "enemies/HowitzerAiming.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "player/MoveTanksController.h"
#include "player/Repairs.h"

namespace battle_test {
namespace {

// The first battle with its real repair button, tapped the way a player taps it. The enemy
// gunners stay in the battle (they listen for the new tank) but never find it in range, so
// the only damage is what a test deals.
class RepairsTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    UseSwipe();
    EventManager::GameOver.Subscribe(
        EventManager::GameOverAction::Bind<&RepairsTest::OnGameOver>(this));
    ASSERT_TRUE(LoadLevel());
    for (EnemyAiming* gunner : Gunners()) gunner->visibleDistance = 0;
    Frames(120);  // the tank lands and settles
    ASSERT_TRUE(Repairs::instance);
  }

  void OnGameOver() { ++gameOvers; }

  static std::vector<EnemyAiming*> Gunners() {
    std::vector<EnemyAiming*> out;
    for (bv::Scene* scene : bv::Engine::LoadedScenes())
      for (auto& o : scene->objects())
        if (auto* g = o->GetComponent<EnemyAiming>()) out.push_back(g);
    return out;
  }

  static Repairs* Button() { return Repairs::instance.Get(); }
  static std::string CountdownShown() {
    return Button()->RepairsTimeText->GetComponent<bv::Text>()->text;
  }
  static std::string HpShown() {
    return HpPanel::Instance->HpBarText->GetComponent<bv::Text>()->text;
  }

  // Holds the right move button for this long and says how far the tank got.
  static float DriveRight(float seconds) {
    const float x0 = Tank()->transform()->position().x;
    bv::Canvas::ForceUpdateCanvases();
    bv::GameObject* right = bv::GameObject::Find("RightButton");
    const bv::Vector2 at = right->GetComponent<bv::RectTransform>()->ScreenCentre();
    bv::Input::InjectTouch(2, at, bv::TouchPhase::Began);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      bv::Input::InjectTouch(2, at, bv::TouchPhase::Stationary);
    }
    bv::Input::InjectTouch(2, at, bv::TouchPhase::Ended);
    Frames(1);
    return Tank()->transform()->position().x - x0;
  }

  // A shell takes out one link: the link goes, the wheels and the hull grow heavy.
  static void BreakTrack() {
    TankAiming* aiming = TankAiming::Instance.Get();
    bv::Destroy(aiming->track[3].Get());
    aiming->AddMassWhell();
    Frames(1);
  }

  // Runs frames until the player's tank object is another one; false after `seconds`.
  static bool FramesUntilReplaced(bv::GameObject* old, float seconds,
                                  std::vector<std::string>* shown = nullptr) {
    bv::Ref<bv::GameObject> before = old;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      if (shown) shown->push_back(CountdownShown());
      if (!before && Tank() && Tank() != old) return true;
    }
    return false;
  }

  int gameOvers = 0;
};

TEST_F(RepairsTest, ABrokenTrackRepairsAfterTheLongWaitIntoATankThatDrivesAndKeepsItsDamage) {
  Hp_Controller::Instance->Hp_Damage(30);
  BreakTrack();
  bv::GameObject* old = Tank();
  const float oldX = old->transform()->position().x;
  EXPECT_LT(std::fabs(DriveRight(2)), 1.0f) << "a heavy hull hardly moves";

  Tap("RepairBtn");
  EXPECT_TRUE(Button()->isRepairs);
  // Half-way the old tank is still there and the button counts down, one decimal.
  std::vector<std::string> shown;
  const float wait = Button()->TimeRepairs;
  EXPECT_FALSE(FramesUntilReplaced(old, wait / 2, &shown));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().size(), 3u) << shown.back();
  EXPECT_EQ(shown.back()[1], '.');
  EXPECT_TRUE(FramesUntilReplaced(old, wait / 2 + 0.2f, &shown));
  for (const std::string& s : shown) EXPECT_NE(s.front(), '-') << "never below zero";
  EXPECT_EQ(CountdownShown(), "");
  EXPECT_FALSE(Button()->isRepairs);

  Frames(90);  // the new tank drops onto the ground and settles
  bv::GameObject* fresh = Tank();
  EXPECT_NEAR(fresh->transform()->position().x, oldX, 0.5f) << "where the old one stood";
  const float tilt = fresh->transform()->rotation();
  EXPECT_TRUE(tilt < 20 || tilt > 340) << tilt;
  EXPECT_FLOAT_EQ(Hp_Controller::Instance->allDamage, 30);
  EXPECT_EQ(HpShown(), "70.0 / 100");
  for (const auto& link : MoveTanksController::Instance->Track) EXPECT_TRUE(link);
  EXPECT_GT(DriveRight(2), 3.0f);
}

TEST_F(RepairsTest, ATankOnItsBackIsRightedAfterOneSecond) {
  bv::GameObject* old = Tank();
  bv::Vector3 p = old->transform()->position();
  old->transform()->SetPosition({p.x, p.y + 3, 0});
  old->transform()->SetRotation(180);
  Frames(120);
  const float flipped = Tank()->transform()->rotation();
  ASSERT_TRUE(flipped > 120 && flipped < 240) << flipped;

  Tap("RepairBtn");
  EXPECT_FALSE(FramesUntilReplaced(old, 0.8f));
  EXPECT_TRUE(FramesUntilReplaced(old, 0.4f));
  Frames(90);
  const float tilt = Tank()->transform()->rotation();
  EXPECT_TRUE(tilt < 20 || tilt > 340) << tilt;
}

TEST_F(RepairsTest, EveryoneWhoFollowsThePlayersTankFollowsTheNewOne) {
  // Guns and soldiers far off to the right: they only have to know which tank is the player's.
  HowitzerAiming* howitzer = bv::Instantiate(bv::Prefab("enemies/Howitzer"), {150, 40, 0}, 0)
                                 ->GetComponentInChildren<HowitzerAiming>();
  EnemyAiming* mortar = bv::Instantiate(bv::Prefab("enemies/Mortar"), {160, 40, 0}, 0)
                            ->GetComponentInChildren<EnemyAiming>();
  EnemyDogface* soldier = bv::Instantiate(bv::Prefab("enemies/Rifleman"), {170, 40, 0}, 0)
                              ->GetComponentInChildren<EnemyDogface>();
  ASSERT_TRUE(howitzer && mortar && soldier);
  Frames(2);
  bv::GameObject* old = Tank();
  Tap("RepairBtn");
  ASSERT_TRUE(FramesUntilReplaced(old, 1.5f));
  Frames(2);
  bv::GameObject* fresh = Tank();
  for (EnemyAiming* gunner : Gunners()) EXPECT_EQ(gunner->TankTarget.Get(), fresh);
  EXPECT_EQ(howitzer->target.Get(), fresh);
  EXPECT_EQ(mortar->TankTarget.Get(), fresh);
  EXPECT_EQ(soldier->target.Get(), fresh);
  EXPECT_EQ(CameraShell::Instance->tank.Get(), fresh);
  EXPECT_EQ(CameraController::Main()->tank.Get(), fresh);
  EXPECT_EQ(MoveTanksController::Instance->Tank.Get(), fresh);
  EXPECT_EQ(Button()->TankDestroy.Get(), fresh);
}

TEST_F(RepairsTest, AWreckIsNotRepairedAndTheBattlePaysOnce) {
  EarnedMoneyController::Instance->AddEarnedMoney(50);
  const int before = MoneyManager::Instance->GetMoney();
  bv::GameObject* wreck = Tank();
  Hp_Controller::Instance->Hp_Damage(1000);
  ASSERT_EQ(gameOvers, 1);
  Tap("RepairBtn");
  EXPECT_FALSE(Button()->isRepairs);
  Frames(300);
  EXPECT_EQ(Tank(), wreck);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(MoneyManager::Instance->GetMoney(), before + 50);
}

TEST_F(RepairsTest, ATankThatDiesDuringTheCountdownStaysDead) {
  bv::GameObject* wreck = Tank();
  Tap("RepairBtn");
  Frames(20);
  Hp_Controller::Instance->Hp_Damage(1000);
  Frames(120);
  EXPECT_EQ(Tank(), wreck);
  EXPECT_FALSE(Button()->isRepairs);
  EXPECT_EQ(CountdownShown(), "");
  EXPECT_EQ(gameOvers, 1);
}

TEST_F(RepairsTest, NoWaitRepairsOnTheNextFrameAndNoTemplateDoesNothing) {
  // A handle taken while the tank lives: a raw pointer to it dangles once it is gone.
  const bv::Ref<bv::GameObject> old(Tank());
  Button()->TimeRepairs = 0;
  BreakTrack();
  Button()->ClickBtnRepair();
  EXPECT_TRUE(old) << "not in the frame of the press";
  Frames(1);
  EXPECT_FALSE(old);

  Frames(30);
  Button()->TankPlayerTemplate = bv::Prefab();
  Button()->ClickBtnRepair();
  EXPECT_FALSE(Button()->isRepairs);
}

// Where a repaired tank is put down: the highest top among the colliders around the old one,
// the tank's own parts left out.
struct SpawnPointCase {
  const char* name;
  std::vector<std::pair<std::string, float>> boxes;  // tag, top edge
  float expectedY;
};
void PrintTo(const SpawnPointCase& c, std::ostream* os) { *os << c.name; }

class GroundSpawnPointTest : public bv::test::GameFixture,
                             public ::testing::WithParamInterface<SpawnPointCase> {};

TEST_P(GroundSpawnPointTest, TakesTheHighestTopThatIsNotThePlayersTank) {
  const SpawnPointCase& c = GetParam();
  float x = -3;
  for (const auto& [tag, top] : c.boxes) {
    Spawn({{"name", "Box"},
           {"tag", tag},
           {"position", {x, top - 0.5f, 0}},
           {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 1}}}}}});
    x += 2;
  }
  Frames(1);
  const bv::Vector2 p = Repairs::GroundSpawnPoint({0.5f, 4}, Repairs::kSpawnRadius);
  EXPECT_FLOAT_EQ(p.x, 0.5f);
  EXPECT_NEAR(p.y, c.expectedY, 0.02f);  // the physics skin
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroundSpawnPointTest,
    ::testing::Values(SpawnPointCase{"Empty", {}, 4},
                      SpawnPointCase{"LowerGround", {{"Untagged", 1}}, 1},
                      SpawnPointCase{"Highest", {{"Untagged", 1}, {"Untagged", 3}}, 3},
                      SpawnPointCase{
                          "OwnTankLeftOut", {{"Player", 6}, {"Untagged", 2}, {"track", 5}}, 2},
                      SpawnPointCase{"OnlyOwnTank", {{"Player", 6}, {"track", 5}}, 4}),
    [](const ::testing::TestParamInfo<SpawnPointCase>& info) {
      return std::string(info.param.name);
    });

TEST(RepairsCountdownText, OneDecimalAndNeverBelowZero) {
  EXPECT_EQ(Repairs::CountdownText(7.96f), "8.0");
  EXPECT_EQ(Repairs::CountdownText(0.04f), "0.0");
  EXPECT_EQ(Repairs::CountdownText(-0.1f), "0.0");
}

}  // namespace
}  // namespace battle_test
