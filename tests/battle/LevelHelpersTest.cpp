#include <cmath>
#include <string>

#include "battle/BattleFixture.h"
#include "combat/DestroyObject.h"
#include "combat/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/ButtonMoveController.h"
#include "player/TankAiming.h"
#include "support/AppRunner.h"
#include "support/TempDir.h"

namespace battle_test {
namespace {

// The walls and kill zones of each battle are level helpers, so no shot ever takes them away.
class LevelHelpersTest : public BattleFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelHelpersTest, WallsAndKillZonesAreLevelHelpers) {
  ASSERT_TRUE(LoadLevel(GetParam()));
  int helpers = 0;
  for (auto& o : bv::Engine::ActiveScene().objects()) {
    const bool wall = o->name.rfind("Wall", 0) == 0;
    if (!wall && !o->GetComponent<DestroyObject>()) continue;
    EXPECT_EQ(o->layer, GameLayers::LevelHelper) << o->name;
    ++helpers;
  }
  EXPECT_GE(helpers, 3);
}

INSTANTIATE_TEST_SUITE_P(Battles, LevelHelpersTest, ::testing::Values("Level1-1", "Level1-2"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, 6) + name.substr(7);
                         });

// A kill zone that takes one wheel leaves the tank driving on the others.
TEST_F(BattleFixture, AWheelTakenByAKillZoneIsSkippedByTheDrive) {
  ASSERT_TRUE(LoadLevel());
  Frames(120);
  bv::Ref<bv::GameObject> wheel = TankAiming::Instance->wheel[0];
  ASSERT_TRUE(wheel);
  const bv::Vector3 at = wheel->transform()->position();
  Spawn({{"name", "Pit"},
         {"layer", "LevelHelper"},
         {"position", {at.x, at.y - 0.45f}},
         {"components",
          {{{"type", "BoxCollider2D"}, {"size", {0.1, 0.1}}, {"isTrigger", true}},
           {{"type", "DestroyObject"}}}}});
  Frames(2);
  ASSERT_FALSE(wheel);
  ASSERT_TRUE(TankAiming::Instance) << "the zone reached past the wheel";
  ButtonMoveController::right = true;
  Frames(30);
  // The drive goes on turning the wheels that are left.
  bv::GameObject* other = TankAiming::Instance->wheel[1];
  ASSERT_NE(other, nullptr);
  EXPECT_GT(std::fabs(other->GetComponent<bv::Rigidbody2D>()->angularVelocity()), 1.0f);
  ButtonMoveController::right = false;
  ButtonMoveController::left = true;
  Frames(30);
  ButtonMoveController::left = false;
  Frames(1);
}

// The whole program, started straight into the hazards' battle from the command line.
TEST(Level1_2Test, RunsSixHundredFramesHeadlessWithoutErrors) {
  bv::test::TempDir data;
  ErrorLog errors;
  bv::test::AppResult r = bv::test::RunProgram({"--headless", "--scene", "Level1-2", "--frames",
                                                "600", "--seed", "5", "--data-dir", data.str()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("scene=Level1-2 frames=600"), std::string::npos) << r.out << r.err;
  EXPECT_TRUE(errors.lines.empty()) << errors.Joined();
  EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace battle_test
