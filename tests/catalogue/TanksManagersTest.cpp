/*
 * Checks how TanksManagers turns a catalogue tank and the upgrade levels bought in the store into
 * characteristics. Eight of them add up the bought levels, while caliber and reload take the value
 * of the last one bought. Two records come out: tankCharacteristics, filled from the equipped tank
 * at start and on EquipTank, and GetTankCharacteristics, filled when GetCharacteristicksTank is
 * called. The catalogue and SelectedTank have to be set before StartService. TI is a separate
 * static description, which its tests use with no service started.
 */
#include <functional>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "catalogue/TankItem.h"
#include "catalogue/TanksManagers.h"
#include "catalogue/UpgradeKeys.h"
#include "platform/engine/ComponentRegistry.h"

namespace catalogue_test {
namespace {

using Store = Data_LoaderController;

// Stores the 1 that marks a level bought; c is the characteristic's part of the key, such as
// Attack.
void Buy(const std::string& c, int tank, int level) {
  Store::SetInt(UpgradeKeys::Bought(c, tank, level), 1);
}

// Leaves characteristics, ladders and shells alone, so a test sets just the ones it is about.
TankItem Tank(int id) {
  TankItem t;
  t.ID = id;
  t.Name = "Tank" + std::to_string(id);
  t.Template = bv::Prefab("tanks/Tank" + std::to_string(id));
  return t;
}

// Start values all differ, so a value landing in the wrong field shows.
TankItem Distinct(int id) {
  TankItem t = Tank(id);
  // In order: attack, armor, power, accuracy, artilleryWarningRange, machineGun,
  // ammunitionQuantity, caliber, artilleryCall and timeShellReload. Initialisation goes by
  // position, so reordering the fields would shift these values.
  t.StartCharacteristics = {100, 200, 300, 40, 50, 60, 70, 1, 0.5f, 3.0f};
  return t;
}

class TanksManagersTest : public CatalogueFixture {};

TEST_F(TanksManagersTest, UpgradeKeysAreWrittenOutLikeTheSaveFileHasThem) {
  // The characteristic appears twice in the key, with the tank id before the level: here tank 3,
  // level 0.
  EXPECT_EQ(UpgradeKeys::Bought("Attack", 3, 0), "TankAttackUpgrade_idTank3_idAttack0_Bought");
  EXPECT_EQ(UpgradeKeys::LastBought("TimeReload", 3), "SelectedTimeReloadUpgrade3");
}

TEST_F(TanksManagersTest, WorkedExampleSumsAttackAndLetsCaliberAndReloadReplace) {
  TankItem t = Tank(1);
  t.StartCharacteristics.attack = 10;
  t.StartCharacteristics.caliber = 2;
  t.StartCharacteristics.timeShellReload = 3.0f;
  t.UpgradesAttack = {{5, 100, "a"}, {7, 100, "b"}, {9, 100, "c"}};
  t.UpgradesCaliber = {{3, 100, "a"}, {4, 100, "b"}};
  t.UpgradesTimeShellReload = {{2.5f, 100, "a"}, {2.0f, 100, "b"}};
  UseCatalogue(TanksDb{{t}});
  // The keys are spelled out instead of built with UpgradeKeys, so a changed key format makes
  // these purchases go unseen and the sums fail.
  Store::SetInt("TankAttackUpgrade_idTank1_idAttack0_Bought", 1);
  Store::SetInt("TankAttackUpgrade_idTank1_idAttack2_Bought", 1);
  Store::SetInt("TankCaliberUpgrade_idTank1_idCaliber0_Bought", 1);
  Store::SetInt("SelectedTank", 1);

  TanksManagers* service = StartService();
  const TankCharacteristics& shop = service->GetCharacteristicksTank(1);
  const SelectedTankCharacteristics& battle = service->tankCharacteristics;
  // 10 + 5 + 9 = 24, as level 1's 7 was not bought. Caliber 3 replaces the start value 2 instead
  // of adding up to 5, and reload has no level bought, so 3.0 stays.
  EXPECT_EQ(shop.attack, 24);
  EXPECT_EQ(shop.caliber, 3);
  EXPECT_FLOAT_EQ(shop.timeShellReload, 3.0f);
  EXPECT_EQ(battle.attack, 24);
  EXPECT_EQ(battle.caliber, 3);
  EXPECT_FLOAT_EQ(battle.timeShellReload, 3.0f);
}

// One ladder per row, three levels with levels 0 and 2 bought: summed characteristics add
// both, replacing ones take level 2. A wrong key part or a wrong field fails its row.
struct LadderCase {
  // Serves as the key part and as the test's name suffix, so it may hold only characters that a
  // test name allows.
  const char* c;
  std::function<void(TankItem&)> ladder;
  // Widens int and float fields to double so that the rows share one comparison.
  std::function<double(const TankCharacteristics&)> read;
  double expected;
};
void PrintTo(const LadderCase& c, std::ostream* os) { *os << c.c; }

class LadderWithGapTest : public CatalogueFixture,
                          public ::testing::WithParamInterface<LadderCase> {};

TEST_P(LadderWithGapTest, CountsEveryBoughtLevelAfterAGap) {
  const LadderCase& p = GetParam();
  TankItem t = Distinct(2);
  p.ladder(t);
  // Tank 1 has no ladders and stands first, so taking the first tank instead of matching the id
  // fails the row.
  UseCatalogue(TanksDb{{Tank(1), t}});
  // For attack the result is 100 + 1 + 100 = 201. Stopping at the gap would give 101, and counting
  // the unbought level 211.
  Buy(p.c, 2, 0);
  Buy(p.c, 2, 2);
  Store::SetInt(UpgradeKeys::Bought(p.c, 1, 1), 1);  // another tank's level changes nothing

  TanksManagers* service = StartService();
  EXPECT_NEAR(p.read(service->GetCharacteristicksTank(2)), p.expected, 1e-5) << p.c;
}

// Each ladder has its own element type, which the macro takes as a parameter. With steps of 1, 10
// and 100 a sum shows which levels counted: 101 is levels 0 and 2, 111 would be all three.
#define INT_LADDER(list, Type) \
  [](TankItem& t) { t.list = {Type{1, 10, "a"}, Type{10, 10, "b"}, Type{100, 10, "c"}}; }
INSTANTIATE_TEST_SUITE_P(
    AllTen, LadderWithGapTest,
    ::testing::Values(
        LadderCase{"Attack", INT_LADDER(UpgradesAttack, UpgradeAttack),
                   [](const TankCharacteristics& r) { return r.attack; }, 201},
        LadderCase{"Armor", INT_LADDER(UpgradesArmor, UpgradeArmor),
                   [](const TankCharacteristics& r) { return r.armor; }, 301},
        LadderCase{"PowerEngine", INT_LADDER(UpgradesPowerEngine, UpgradePowerEngine),
                   [](const TankCharacteristics& r) { return r.power; }, 401},
        LadderCase{"Accuracy", INT_LADDER(UpgradesAccuracy, UpgradeAccuracy),
                   [](const TankCharacteristics& r) { return r.accuracy; }, 141},
        LadderCase{"ArtilleryWarningRange",
                   INT_LADDER(UpgradesArtilleryWarningRange, UpgradeArtilleryWarningRange),
                   [](const TankCharacteristics& r) { return r.artilleryWarningRange; }, 151},
        LadderCase{"MachineGun", INT_LADDER(UpgradesMachineGun, UpgradeMachineGun),
                   [](const TankCharacteristics& r) { return r.machineGun; }, 161},
        LadderCase{"AmmunitionQuantity",
                   INT_LADDER(UpgradesAmmunitionQuantity, UpgradeAmmunitionQuantity),
                   [](const TankCharacteristics& r) { return r.ammunitionQuantity; }, 171},
        LadderCase{"Caliber", INT_LADDER(UpgradesCaliber, UpgradeCaliber),
                   [](const TankCharacteristics& r) { return r.caliber; }, 100},
        LadderCase{"ArtilleryCall", INT_LADDER(UpgradesArtilleryCall, UpgradeArtilleryCall),
                   [](const TankCharacteristics& r) { return r.artilleryCall; }, 101.5},
        LadderCase{
            "TimeShellReload",
            [](TankItem& t) {
              // Reload falls as levels rise; level 2 replaces both the start value 3.0 and level
              // 0's 2.5, leaving 1.5.
              t.UpgradesTimeShellReload = {{2.5f, 10, "a"}, {2.0f, 10, "b"}, {1.5f, 10, "c"}};
            },
            [](const TankCharacteristics& r) { return r.timeShellReload; }, 1.5}),
    [](const ::testing::TestParamInfo<LadderCase>& info) { return std::string(info.param.c); });
#undef INT_LADDER

TEST_F(TanksManagersTest, NothingBoughtOrEmptyLaddersGiveTheStartValues) {
  TankItem withLadders = Distinct(1);
  // Caliber and reload get a ladder with nothing bought, while attack gets a stored 2 below. Tank
  // 2 has no ladders at all.
  withLadders.UpgradesCaliber = {{2, 10, "a"}};
  withLadders.UpgradesTimeShellReload = {{2.0f, 10, "a"}};
  withLadders.UpgradesAttack = {{5, 10, "a"}};
  UseCatalogue(TanksDb{{withLadders, Distinct(2)}});
  // Only exactly 1 marks a level bought.
  Store::SetInt(UpgradeKeys::Bought("Attack", 1, 0), 2);
  TanksManagers* service = StartService();

  for (int id : {1, 2}) {
    // The reference is to the same record on each pass; the call refills it for the tank asked
    // for.
    const TankCharacteristics& r = service->GetCharacteristicksTank(id);
    EXPECT_EQ(r.attack, 100) << id;
    EXPECT_EQ(r.armor, 200) << id;
    EXPECT_EQ(r.power, 300) << id;
    EXPECT_EQ(r.accuracy, 40) << id;
    EXPECT_EQ(r.artilleryWarningRange, 50) << id;
    EXPECT_EQ(r.machineGun, 60) << id;
    EXPECT_EQ(r.ammunitionQuantity, 70) << id;
    EXPECT_EQ(r.caliber, 1) << id;
    EXPECT_FLOAT_EQ(r.artilleryCall, 0.5f) << id;
    EXPECT_FLOAT_EQ(r.timeShellReload, 3.0f) << id;
  }
}

TEST_F(TanksManagersTest, ArtilleryCallAddsWholeStepsToAFloatInBothRecords) {
  TankItem t = Tank(1);
  t.StartCharacteristics.artilleryCall = 0.5f;
  // The step is a whole number and the start value a fraction: 0.5 + 1 = 1.5. Truncating to an int
  // on the way would lose the half.
  t.UpgradesArtilleryCall = {{1, 10, "a"}};
  UseCatalogue(TanksDb{{t}});
  Buy("ArtilleryCall", 1, 0);
  Store::SetInt("SelectedTank", 1);
  TanksManagers* service = StartService();
  EXPECT_FLOAT_EQ(service->tankCharacteristics.artilleryCall, 1.5f);
  EXPECT_FLOAT_EQ(service->GetCharacteristicksTank(1).artilleryCall, 1.5f);
}

TEST_F(TanksManagersTest, WithNoEquippedTankEverythingStaysEmpty) {
  UseCatalogue(TanksDb{{Distinct(1)}});
  TanksManagers* service = StartService();
  EXPECT_EQ(service->GetEqipedTankId(), 0);
  EXPECT_TRUE(service->GetEquipedTemplateTank().empty());
  EXPECT_EQ(service->tankCharacteristics.attack, 0);
  EXPECT_FLOAT_EQ(service->tankCharacteristics.timeShellReload, 0.0f);

  // An unknown tank leaves the shop record as the last computation made it.
  service->GetCharacteristicksTank(1);
  // Tank 7 is not in the catalogue, so attack still shows the 100 computed for tank 1.
  const TankCharacteristics& r = service->GetCharacteristicksTank(7);
  EXPECT_EQ(r.attack, 100);
  EXPECT_EQ(&r, &service->GetTankCharacteristics) << "the record itself, not a copy";
}

TEST_F(TanksManagersTest, EquippedTemplateIsTheCatalogueTanksTemplate) {
  UseCatalogue(TanksDb{{Tank(1), Tank(2), Tank(3)}});
  Store::SetInt("SelectedTank", 2);
  TanksManagers* service = StartService();
  EXPECT_EQ(service->GetEqipedTankId(), 2);
  EXPECT_EQ(service->GetEquipedTemplateTank().name(), "tanks/Tank2");
}

TEST_F(TanksManagersTest, EquipRecomputesTheBattleRecordButNotTheShopRecord) {
  TankItem a = Tank(1);
  a.StartCharacteristics.armor = 100;
  TankItem b = Tank(2);
  b.StartCharacteristics.armor = 250;
  UseCatalogue(TanksDb{{a, b}});
  Store::SetInt("SelectedTank", 1);
  TanksManagers* service = StartService();
  service->GetCharacteristicksTank(1);
  ASSERT_EQ(service->tankCharacteristics.armor, 100);

  Store::SetInt("SelectedTank", 2);
  // Writing SelectedTank does not touch the battle record by itself; the event makes the service
  // read it again.
  EventManager::EquipTank();
  EXPECT_EQ(service->tankCharacteristics.armor, 250);
  EXPECT_EQ(service->GetTankCharacteristics.armor, 100) << "only the info panel and map ask";

  // A disabled service no longer listens.
  service->SetEnabled(false);
  Store::SetInt("SelectedTank", 1);
  EventManager::EquipTank();
  // Tank 1 would give 100, so 250 shows that the event was not handled.
  EXPECT_EQ(service->tankCharacteristics.armor, 250);
}

TEST_F(TanksManagersTest, ALaterDuplicateRemovesItsOwnObject) {
  UseCatalogue(TanksDb{{Tank(1)}});
  TanksManagers* first = StartService();
  bv::GameObject* second = bv::GameObject::Create("More services");
  second->AddComponent<TanksManagers>();
  // The Ref turns false when the whole object goes, so this checks more than the removal of the
  // component.
  bv::Ref<bv::GameObject> secondRef = second;
  Frames(2);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(TanksManagers::Instance.Get(), first);
}

// A stand-in for the shop's list entry: TI must survive it.
class FakeShopEntry : public bv::Behaviour {
 public:
  int ID = 0;
  std::string Name;
  std::vector<int> ShellID;
};

TEST_F(TanksManagersTest, TIDescribesTheEquippedTankUntilSomethingSetsIt) {
  TankItem a = Tank(1);
  a.ShellID = {1, 2};
  TankItem b = Tank(2);
  b.ShellID = {3};
  UseCatalogue(TanksDb{{a, b}});
  Store::SetInt("SelectedTank", 2);
  // No service is started here: TI works from the catalogue and SelectedTank.
  EXPECT_EQ(TanksManagers::TI().ID, 2);
  EXPECT_EQ(TanksManagers::TI().ShellID, std::vector<int>{3});

  Store::SetInt("SelectedTank", 1);
  EXPECT_EQ(TanksManagers::TI().ID, 1) << "it follows a change of the equipped tank";
  EXPECT_EQ(TanksManagers::TI().ShellID, (std::vector<int>{1, 2}));

  TanksManagers::SetTI(b);
  Store::SetInt("SelectedTank", 1);
  // The store says 1, so 2 can only come from the tank handed to SetTI.
  EXPECT_EQ(TanksManagers::TI().ID, 2) << "once set, it no longer follows";
}

TEST_F(TanksManagersTest, TIKeepsItsCopyAfterTheShopEntryIsGone) {
  UseCatalogue(TanksDb{{Tank(1), Tank(2), Tank(3)}});
  Store::SetInt("SelectedTank", 1);
  bv::GameObject* entryObject = bv::GameObject::Create("Entry");
  auto* entry = entryObject->AddComponent<FakeShopEntry>();
  // Id 3 is in the catalogue too, as Tank3 without shells, so the name and shells read back below
  // can only be the entry's.
  entry->ID = 3;
  entry->Name = "Ironhide";
  entry->ShellID = {4, 5, 6};
  TanksManagers::SetTI(*entry);

  bv::Destroy(entryObject);  // the level map closes, its list goes with it
  // The frame lets the destruction finish, so TI is read after the entry's own string and vector
  // are gone.
  Frames(1);
  EXPECT_EQ(TanksManagers::TI().ID, 3);
  EXPECT_EQ(TanksManagers::TI().Name, "Ironhide");
  EXPECT_EQ(TanksManagers::TI().ShellID, (std::vector<int>{4, 5, 6}));
}

TEST_F(TanksManagersTest, TIForAnEquippedTankMissingFromTheCatalogueHasNoShells) {
  UseCatalogue(TanksDb{{Tank(1)}});
  Store::SetInt("SelectedTank", 9);
  // The id comes straight from the store; only the shells need a match in the catalogue.
  EXPECT_EQ(TanksManagers::TI().ID, 9);
  EXPECT_TRUE(TanksManagers::TI().ShellID.empty());
}

}  // namespace
}  // namespace catalogue_test
