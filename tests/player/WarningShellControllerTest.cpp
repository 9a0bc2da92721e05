#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "enemies/AimTipsEnemyTank.h"
#include "enemies/EnemyAiming.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/AimTips.h"
#include "player/AimTips1.h"
#include "player/WarningShellController.h"

namespace battle_test {
namespace {

class WarningShellTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    UseSwipe();
    ASSERT_TRUE(LoadLevel());
    Frames(60);
    ASSERT_TRUE(WarningShellController::Instance);
  }

  static WarningShellController* Warning() { return WarningShellController::Instance.Get(); }
  static bool MarkerShown() { return Warning()->PanelWarningShell->activeInHierarchy(); }
  static std::string DistanceShown() {
    return Warning()->TextDistanceToShell->GetComponent<bv::Text>()->text;
  }

  // A real artillery shell lobbed from high up on the right, falling towards the tank.
  static bv::GameObject* LobShell(float dx = 30, float height = 35) {
    const bv::Vector3 tank = Tank()->transform()->position();
    bv::GameObject* shell = bv::Instantiate(bv::Prefab("shells/ArtilleryShell"),
                                            {tank.x + dx, tank.y + height, 0}, 180);
    shell->GetComponent<bv::Rigidbody2D>()->SetVelocity({-dx / 2.5f, 0});
    return shell;
  }

  static std::vector<bv::GameObject*> Named(const std::string& name) {
    std::vector<bv::GameObject*> out;
    for (bv::GameObject* go : FindAll(name))
      if (!go->IsDestroying()) out.push_back(go);
    return out;
  }
};

TEST_F(WarningShellTest, AnArtilleryShellInFlightShowsOneMarkerAtTheEdgeUntilItLands) {
  EXPECT_FALSE(MarkerShown()) << "hidden from the start";
  bv::Ref<bv::GameObject> shell = LobShell();
  // The howitzer's probe says where it will come down.
  Frames(1);
  Warning()->PositionAim(Tank()->transform()->position());
  Frames(1);
  ASSERT_TRUE(shell);
  EXPECT_TRUE(MarkerShown());
  // A second shell while the first flies gets no marker of its own.
  LobShell(35, 40);
  Frames(2);
  EXPECT_EQ(Warning()->shells.Get(), shell.Get());
  EXPECT_EQ(Named("WarningPanel").size(), 1u);

  // The marker sits on the screen's inset border, on the shell's side: above, to the right.
  bv::Canvas::ForceUpdateCanvases();
  const bv::Vector2 at =
      Warning()->PanelWarningShell->GetComponent<bv::RectTransform>()->ScreenCentre();
  const float w = static_cast<float>(bv::Screen::width());
  const float h = static_cast<float>(bv::Screen::height());
  // The top border sits below the score and the shell slots.
  EXPECT_GT(at.y, h / 2) << at.x << ", " << at.y;
  EXPECT_GT(at.x, w / 2);
  const int shown = std::stoi(DistanceShown());
  const bv::Vector3 s = shell->transform()->position();
  EXPECT_EQ(shown, static_cast<int>((s - Warning()->tankAim).magnitude()));
  EXPECT_EQ(Warning()->tankAim.y, 0) << "only where along the ground counts";

  for (int i = 0; i < 600 && shell; ++i) Frames(1);
  ASSERT_FALSE(shell) << "it landed";
  Frames(1);
  // The second one is still up, but the warning had only the first to watch.
  EXPECT_FALSE(MarkerShown());
  EXPECT_FALSE(Warning()->FirstSchellActive);
}

TEST_F(WarningShellTest, AShellOfTheEnemyGunnerShowsNone) {
  // Level1-1's gunners hold their fire until the tank drives into view, so a gunner's own shell
  // is fired at the waiting tank from where the nearer gunner stands.
  const bv::Vector3 tank = Tank()->transform()->position();
  bv::Ref<bv::GameObject> shell =
      bv::Instantiate(bv::Prefab("battle/EnemyShell"), {tank.x + 12, tank.y + 6, 0}, 180);
  ASSERT_TRUE(shell);
  if (auto* body = shell->GetComponent<bv::Rigidbody2D>()) body->SetVelocity({-10, 2});
  for (int i = 0; i < 600 && shell; ++i) {
    Frames(1);
    EXPECT_FALSE(MarkerShown());
  }
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    EXPECT_FALSE(MarkerShown());
  }
}

TEST_F(WarningShellTest, BeyondAThousandTheDistanceKeepsItsLastValue) {
  bv::Ref<bv::GameObject> shell = LobShell();
  Frames(2);
  shell->GetComponent<bv::Rigidbody2D>()->SetSimulated(false);  // held still in the air
  Warning()->tankAim = shell->transform()->position() - bv::Vector3(1000, 0, 0);
  Frames(1);
  EXPECT_EQ(DistanceShown(), "1000");
  Warning()->tankAim = shell->transform()->position() - bv::Vector3(1001, 0, 0);
  Frames(1);
  EXPECT_EQ(DistanceShown(), "1000");
}

// Both probes hand the marker where the predicted path meets the player's tank, and only
// that: the enemy gunner's own sight on the way says nothing about it.
TEST_F(WarningShellTest, TheProbesMoveTheMarkerOnlyToThePlayersTank) {
  LobShell();
  Frames(2);
  const bv::Vector3 tank = Tank()->transform()->position();
  // A slow, nearly flat path: its first probe point lies a tenth of a second out.
  const float speed = 10;
  const bv::Vector3 force(AimTipsEnemyTank::kForceDivisor * speed, 0, 0);
  const bv::Vector3 from(tank.x - 3.5f, tank.y + 0.3f, 0);

  AimTipsEnemyTank* enemyProbe = AimTipsEnemyTank::instance.Get();
  ASSERT_NE(enemyProbe, nullptr);
  // A gunner's sight right where that first point falls, short of the tank.
  Spawn({{"name", "Sight"},
         {"layer", EnemyAiming::kSightLayer},
         {"position", {from.x + speed * 0.1f, from.y, 0}},
         {"components", {{{"type", "CircleCollider2D"}, {"radius", 0.6}, {"isTrigger", true}}}}});
  Frames(1);
  Warning()->fire = true;
  enemyProbe->ShowAimingTip(bv::Vector2(from), 0, {1, 0}, from, force);
  EXPECT_TRUE(enemyProbe->isVisibleTank);
  EXPECT_TRUE(Warning()->fire) << "the sight must not move the marker";

  const bv::Vector3 clear(tank.x - 2, tank.y + 0.3f, 0);
  enemyProbe->ShowAimingTip(bv::Vector2(clear), 0, {1, 0}, clear, force);
  EXPECT_FALSE(Warning()->fire);
  EXPECT_NEAR(Warning()->tankAim.x, tank.x, 3.0f);

  // The howitzer's probe.
  Warning()->fire = true;
  Warning()->tankAim = {};
  bv::GameObject* howitzer =
      Spawn({{"name", "HowitzerProbe"}, {"components", {{{"type", "AimTips1"}}}}});
  Frames(1);
  howitzer->GetComponent<AimTips1>()->ShowAimingTip(bv::Vector2(clear), 0, {1, 0}, clear, force);
  EXPECT_FALSE(Warning()->fire);
  EXPECT_NEAR(Warning()->tankAim.x, tank.x, 3.0f);
}

struct EdgeCase {
  const char* name;
  bv::Vector2 shell, expected;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class WarningEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(WarningEdgeTest, TheMarkerSitsOnTheBorderNearestTheShell) {
  const EdgeCase& c = GetParam();
  EXPECT_EQ(WarningShellController::EdgePoint(c.shell, 1000, 500, 50, 100), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shells, WarningEdgeTest,
    ::testing::Values(EdgeCase{"Above", {300, 900}, {300, 400}},
                      EdgeCase{"RightAndAbove", {1400, 800}, {950, 400}},
                      EdgeCase{"Left", {-200, 200}, {50, 200}},
                      EdgeCase{"Below", {500, -300}, {500, 50}},
                      EdgeCase{"OnScreenNearTheTop", {500, 380}, {500, 400}},
                      EdgeCase{"OnScreenNearTheRight", {930, 250}, {950, 250}}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(WarningArrow, PointsFromTheMarkerTowardsTheShell) {
  EXPECT_STREQ(WarningShellController::ArrowGlyph({0, 0}, {1, 5}), "\u25B2");
  EXPECT_STREQ(WarningShellController::ArrowGlyph({0, 0}, {-5, 1}), "\u25C0");
  EXPECT_STREQ(WarningShellController::ArrowGlyph({0, 0}, {5, -1}), "\u25B6");
  EXPECT_STREQ(WarningShellController::ArrowGlyph({0, 0}, {0, -3}), "\u25BC");
}

// A scene without the panel: every call does nothing.
class WarningWithoutPanelTest : public bv::test::GameFixture {};

TEST_F(WarningWithoutPanelTest, EveryCallDoesNothing) {
  bv::GameObject* go =
      Spawn({{"name", "Warning"}, {"components", {{{"type", "WarningShellController"}}}}});
  bv::GameObject* shell = Spawn({{"name", "Shell"}});
  Frames(1);
  auto* warning = go->GetComponent<WarningShellController>();
  warning->CreateWarningIcon(shell);
  warning->PositionAim({5, 5, 0});
  Frames(2);
  warning->DestroyWarningIcon(shell);
  EXPECT_FALSE(warning->FirstSchellActive);
  EXPECT_FALSE(warning->shells);
  EXPECT_EQ(warning->tankAim, bv::Vector3());
}

}  // namespace
}  // namespace battle_test
