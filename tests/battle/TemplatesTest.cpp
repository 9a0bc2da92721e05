#include "battle/BattleFixture.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Prefab.h"

namespace battle_test {
namespace {

std::vector<std::string> AllTemplates() {
  bv::ContentLibrary::Install();
  return bv::ContentLibrary::ListTemplates();
}

// Every authored template copies into a battle-ready world (services present) and lives a
// few frames without an error line.
class TemplatesTest : public BattleFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(TemplatesTest, InstantiatesAndRunsWithoutErrors) {
  Spawn({{"name", "Services"}, {"template", "services/Services"}});
  Frames(1);
  ErrorLog errors;
  bv::Prefab prefab(GetParam());
  ASSERT_TRUE(prefab) << GetParam();
  bv::GameObject* copy = bv::Instantiate(prefab, bv::Vector3(0, 5, 0), 0);
  ASSERT_NE(copy, nullptr) << GetParam();
  Frames(5);
  EXPECT_TRUE(errors.lines.empty()) << GetParam() << ":\n" << errors.Joined();
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Authored, TemplatesTest, ::testing::ValuesIn(AllTemplates()), TestName);

// The catalogue names a battle template for every tank, and each one carries what aiming,
// driving and hit points need, wired inside the template.
class TankTemplateTest : public BattleFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TankTemplateTest, CarriesItsWiredPlayerBehaviours) {
  Spawn({{"name", "Services"}, {"template", "services/Services"}});
  Frames(1);
  const std::string name = "tanks/Tank" + std::to_string(GetParam());
  bv::GameObject* tank = bv::Instantiate(bv::Prefab(name), bv::Vector3(0, 5, 0), 0);
  ASSERT_NE(tank, nullptr) << name;
  EXPECT_EQ(tank->tag, "Player");
  EXPECT_EQ(bv::Layers::LayerToName(tank->layer), "Player");
  auto* aiming = tank->GetComponent<TankAiming>();
  ASSERT_NE(aiming, nullptr);
  EXPECT_TRUE(aiming->gun && aiming->pointStart && aiming->Area1 && aiming->Area2) << name;
  EXPECT_EQ(aiming->Tank.Get(), tank);
  EXPECT_EQ(aiming->TankDestroy.Get(), tank);
  EXPECT_TRUE(aiming->bullets) << name;
  EXPECT_GE(aiming->wheel.size(), 4u);
  EXPECT_GE(aiming->track.size(), 8u);
  for (auto& link : aiming->track) {
    ASSERT_TRUE(link);
    EXPECT_EQ(link->tag, "track");
    EXPECT_EQ(bv::Layers::LayerToName(link->layer), "Track");
  }
  // The muzzle sits beyond the hull, so a fresh shell never starts inside its own tank.
  const float muzzleX =
      aiming->pointStart->transform()->position().x - tank->transform()->position().x;
  EXPECT_GT(muzzleX, 2.5f) << name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TankTemplateTest, ::testing::Range(1, 7));

}  // namespace
}  // namespace battle_test
