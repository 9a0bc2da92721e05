#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "enemies/HowitzerAiming.h"
#include "enemies/HpControllerDogface.h"
#include "enemies/HpControllerHowitzer.h"
#include "levels/LevelCompleteController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "player/WarningShellController.h"

namespace battle_test {
namespace {

class ArtilleryBattleTest : public BattleFixture {};

// A player on the new levels: the howitzer's shell comes with its warning, and the enemies
// the level counts are its guns and soldiers.
TEST_F(ArtilleryBattleTest, TheHowitzersShellShowsTheWarningMarker) {
  ErrorLog errors;
  UseSwipe();
  ASSERT_TRUE(LoadLevel("Level1-4"));
  ASSERT_TRUE(WarningShellController::Instance);
  HowitzerAiming* gun = nullptr;
  for (bv::Scene* scene : bv::Engine::LoadedScenes())
    for (auto& o : scene->objects())
      if (auto* h = o->GetComponent<HowitzerAiming>()) gun = h;
  ASSERT_NE(gun, nullptr);
  // Parked where the barrel's sweep passes over it.
  Tank()->transform()->SetPosition({8, SurfaceY(8) + 1.5f, 0});
  bool marked = false;
  for (int i = 0; i < 60 * 25 && !marked; ++i) {
    Frames(1);
    marked = gun->bulletsFire &&
             WarningShellController::Instance->PanelWarningShell->activeInHierarchy();
  }
  EXPECT_TRUE(marked);
  EXPECT_EQ(errors.Joined(), "");
}

// Guns and soldiers count towards the win; the planes of the air raid do not.
TEST_F(ArtilleryBattleTest, EachNewLevelCountsItsGunsAndSoldiersButNotItsPlanes) {
  for (const char* level : {"Level1-3", "Level1-4"}) {
    SCOPED_TRACE(level);
    ErrorLog errors;
    ASSERT_TRUE(LoadLevel(level));
    Frames(5);
    int counted = 0;
    LevelCompleteController* count = nullptr;
    for (bv::Scene* scene : bv::Engine::LoadedScenes())
      for (auto& o : scene->objects()) {
        counted += o->GetComponent<HpControllerHowitzer>() != nullptr;
        counted += o->GetComponent<HpControllerDogface>() != nullptr;
        if (auto* c = o->GetComponent<LevelCompleteController>()) count = c;
      }
    ASSERT_NE(count, nullptr);
    EXPECT_GE(counted, 3);
    EXPECT_EQ(count->countEnemy, counted);
    EXPECT_EQ(errors.Joined(), "");
  }
}

}  // namespace
}  // namespace battle_test
