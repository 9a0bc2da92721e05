/*
 * Starts a SpawnController against a two-tank catalogue and counts the tank objects in the active
 * scene. The service and the equipped tank have to be in place before the spawner is created,
 * because the first tank is placed during creation. Later copies are asked for through Spawn or
 * the event raised on Hp_Controller::Spawn and arrive after a delay, so those tests step frames
 * and then count again.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "catalogue/SpawnController.h"
#include "catalogue/TankItem.h"
#include "combat/Hp_Controller.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace catalogue_test {
namespace {

using Store = Data_LoaderController;

class SpawnControllerTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    TankItem tank;
    tank.ID = 1;
    tank.Template = bv::Prefab("tanks/TestTank");
    TankItem broken;
    broken.ID = 2;
    broken.Template = bv::Prefab("tanks/NotAuthoredYet");
    UseCatalogue(TanksDb{{tank, broken}});
    // Only tank 1's template is registered; tank 2 stays in the catalogue with a template name
    // that nothing was registered under.
    bv::Prefab::Register("tanks/TestTank",
                         {{"name", "PlayerTank"}, {"position", {3, 4}}, {"rotation", 30}});
    Store::SetInt("SelectedTank", 1);
  }
  SpawnController* Spawner() {
    return bv::GameObject::Create("Spawner")->AddComponent<SpawnController>();
  }
  static int TanksInScene() {
    int n = 0;
    for (bv::GameObject* o : bv::Engine::ActiveScene().GetRootGameObjects()) {
      // An object marked for destruction can still be among the roots, so it is left out of the
      // count.
      n += o->name == "PlayerTank" && !o->IsDestroying() ? 1 : 0;
    }
    return n;
  }
};

TEST_F(SpawnControllerTest, PlacesTheEquippedTanksTemplateWhereTheTemplateSaysOnCreation) {
  StartService();
  SpawnController* spawner = Spawner();
  EXPECT_EQ(SpawnController::Instance.Get(), spawner);
  ASSERT_TRUE(spawner->Tank);
  EXPECT_EQ(spawner->Tank->name, "PlayerTank");
  EXPECT_FLOAT_EQ(spawner->Tank->transform()->position().x, 3);
  EXPECT_FLOAT_EQ(spawner->Tank->transform()->position().y, 4);
  EXPECT_FLOAT_EQ(spawner->Tank->transform()->rotation(), 30);
}

// Every way of having no tank to place: nothing crashes, nothing is placed, and the log
// says why.
struct NoTankCase {
  const char* name;
  bool service;
  int selectedTank;
  bv::LogLevel level;
  const char* logged;
};
void PrintTo(const NoTankCase& c, std::ostream* os) { *os << c.name; }

class SpawnWithoutTankTest : public SpawnControllerTest,
                             public ::testing::WithParamInterface<NoTankCase> {};

TEST_P(SpawnWithoutTankTest, PlacesNothingAndSaysWhy) {
  const NoTankCase& p = GetParam();
  // Replaces the id 1 written by SetUp, and must come before the spawner exists because the
  // equipped tank is looked up on creation.
  Store::SetInt("SelectedTank", p.selectedTank);
  if (p.service) StartService();
  SpawnController* spawner = Spawner();
  EXPECT_FALSE(spawner->Tank);
  EXPECT_EQ(TanksInScene(), 0);
  std::vector<std::string> logged = Logged(p.level, "catalogue");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find(p.logged), std::string::npos) << logged[0];

  spawner->SpawnTank();  // a respawn has nothing to copy either
  EXPECT_EQ(TanksInScene(), 0);
}

// Each row breaks one link: no service although tank 1 is valid, id 9 which the catalogue lacks,
// and id 2 whose template was not registered.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnWithoutTankTest,
    ::testing::Values(NoTankCase{"NoService", false, 1, bv::LogLevel::Error, "no TanksManagers"},
                      NoTankCase{"UnknownTank", true, 9, bv::LogLevel::Warning, "tank 9"},
                      NoTankCase{"TemplateMissing", true, 2, bv::LogLevel::Error,
                                 "'tanks/NotAuthoredYet'"}),
    [](const ::testing::TestParamInfo<NoTankCase>& info) { return std::string(info.param.name); });

TEST_F(SpawnControllerTest, EachRespawnRequestCopiesTheTankOnceAfterItsOwnDelay) {
  StartService();
  SpawnController* spawner = Spawner();
  spawner->minPosX = -10;
  spawner->maxPosX = 10;
  spawner->minPosY = 5;
  spawner->maxPosY = 6;
  const float start = bv::Time::time();
  spawner->Spawn();
  spawner->Spawn();

  std::vector<float> arrivals;
  int seen = TanksInScene();
  ASSERT_EQ(seen, 1);
  // Runs past 3.0, the longest delay accepted below, so both copies have arrived when the loop
  // ends.
  while (bv::Time::time() - start < 3.2f) {
    Frames(1, 0.02f);
    for (int n = TanksInScene(); seen < n; ++seen) arrivals.push_back(bv::Time::time() - start);
  }
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_NE(arrivals[0], arrivals[1]) << "two draws, two delays";
  for (float t : arrivals) {
    // Arrivals are sampled once per 0.02 frame, so the range of 1 to 3 is widened by about one
    // frame below and two above.
    EXPECT_GE(t, 1.0f - 0.021f);
    EXPECT_LE(t, 3.0f + 0.041f);
  }
  for (bv::GameObject* o : bv::Engine::ActiveScene().GetRootGameObjects()) {
    if (o->name != "PlayerTank" || o == spawner->Tank.Get()) continue;
    bv::Vector3 p = o->transform()->position();
    EXPECT_GE(p.x, -10);
    EXPECT_LE(p.x, 10);
    EXPECT_GE(p.y, 5);
    EXPECT_LE(p.y, 6);
    EXPECT_FLOAT_EQ(o->transform()->rotation(), 0) << "a respawn stands upright";
  }
}

// The hit-point behaviour's respawn request is what sets the spawner going; once the first
// tank is gone (a repair replaced it) a request copies nothing.
TEST_F(SpawnControllerTest, ARespawnRequestFromTheHitPointsCopiesTheTankWhileItLives) {
  StartService();
  SpawnController* spawner = Spawner();
  EventManager::Raise(Hp_Controller::Spawn);
  // 200 frames of 0.02 make 4 seconds, longer than the longest delay of 3.
  Frames(200, 0.02f);
  EXPECT_EQ(TanksInScene(), 2);

  // The earlier copy survives but is no substitute: Tank pointed at the first object, and with
  // that gone the second request adds nothing.
  bv::Destroy(spawner->Tank.Get());
  Frames(1, 0.02f);
  EventManager::Raise(Hp_Controller::Spawn);
  Frames(200, 0.02f);
  EXPECT_EQ(TanksInScene(), 1) << "only the earlier copy is left";
}

TEST_F(SpawnControllerTest, PendingRespawnsDieWithTheSpawner) {
  StartService();
  SpawnController* spawner = Spawner();
  spawner->Spawn();
  bv::Destroy(spawner->gameObject());
  // Waits out a full delay with the spawner gone; the one tank counted is the one placed on
  // creation.
  Frames(200, 0.02f);
  EXPECT_EQ(TanksInScene(), 1);
}

}  // namespace
}  // namespace catalogue_test
