/*
 * Writes small JSON catalogues into a temporary folder, instantiates a loader pointed at it, and
 * checks what lands in TankManager's static copies, in the saved store and in the log. Files and
 * store values have to be written before the loader is created, since the results are checked
 * straight after creation. One test goes without the fixture and checks the game's own catalogue
 * files.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "CatalogueFixture.h"
#include "catalogue/TankManager.h"
#include "platform/engine/Scene.h"
#include "support/TempDir.h"

namespace catalogue_test {
namespace {

using nlohmann::json;
using Store = Data_LoaderController;

// The id drives the other values: tank 2 costs 2000 and names logos/T2 and tanks/Tank2. There is
// no upgrades key, and the tests below load such a tank without an error.
json TankJson(int id, bool isBought) {
  return {{"id", id},
          {"name", "Tank " + std::to_string(id)},
          {"description", "A test tank."},
          {"price", 1000 * id},
          {"logo", "logos/T" + std::to_string(id)},
          {"template", "tanks/Tank" + std::to_string(id)},
          {"isBought", isBought},
          {"shellIds", {1}},
          {"start",
           {{"attack", 80},
            {"armor", 100},
            {"power", 150},
            {"accuracy", 50},
            {"artilleryWarningRange", 10},
            {"machineGun", 0},
            {"ammunitionQuantity", 20},
            {"caliber", 1},
            {"artilleryCall", 0},
            {"timeShellReload", 3.0}}}};
}

// Holds shell 1 alone, the one TankJson lists, so an unaltered catalogue has no shell id without a
// match.
json Shells() {
  return {{"shells",
           {{{"id", 1},
             {"name", "Slug"},
             {"description", "Plain."},
             {"caliber", 1},
             {"damage", 20},
             {"explosionRadius", 1.0},
             {"price", 5},
             {"iconShell", "icons/S"}}}}};
}

// A small catalogue on disk and a loader template pointed at it.
class TankManagerTest : public CatalogueFixture {
 protected:
  // One flag per tank, with ids counted from 1: {true, false, true} gives tanks 1 to 3 with tank 2
  // not owned. Index i of the loaded list is therefore tank i + 1.
  void WriteCatalogue(std::initializer_list<bool> owned, const json& shells = Shells()) {
    json tanks = json::array();
    int id = 1;
    for (bool o : owned) tanks.push_back(TankJson(id++, o));
    Write("catalogue/tanks.json", json{{"tanks", tanks}}.dump(2));
    Write("catalogue/shells.json", shells.dump(2));
  }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((dir.path() / rel).parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // loader reads it.
    std::ofstream(dir.path() / rel) << text;
  }
  // What the loader's scene object looks like in a scene file.
  bv::GameObject* Loader() {
    // Each call registers the template again and makes another object, so a second call in a test
    // stands for a second loader.
    bv::Prefab::Register("test/Loader",
                         {{"name", "Catalogue"},
                          {"components", {{{"type", "TankManager"}, {"assetFolder", dir.str()}}}}});
    return bv::Instantiate(bv::Prefab("test/Loader"));
  }
  static bool Owned(int id) { return Store::GetInt(TankManager::BoughtKey(id)) == 1; }

  bv::test::TempDir dir;
};

TEST_F(TankManagerTest, FirstStartOwnsTheGivenTanksAndEquipsTheFirstOfThem) {
  WriteCatalogue({true, false, true, false});
  bv::GameObject* loader = Loader();
  ASSERT_NE(loader, nullptr);

  EXPECT_TRUE(Owned(1));
  EXPECT_TRUE(Owned(3));
  // HasKey tells an absent key from a stored 0, which Owned would report alike.
  EXPECT_FALSE(Store::HasKey("Tank_2_Bought"));
  EXPECT_FALSE(Store::HasKey("Tank_4_Bought"));
  EXPECT_EQ(Store::GetInt("SelectedTank"), 1);
  ASSERT_EQ(TankManager::Tank->TanksList.size(), 4u);
  EXPECT_TRUE(TankManager::Tank->TanksList[2].isBought);
  EXPECT_FALSE(TankManager::Tank->TanksList[1].isBought);
  EXPECT_EQ(TankManager::Shell->ShellsList.size(), 1u);
  EXPECT_EQ(TankManager::Instance.Get(), loader->GetComponent<TankManager>());
}

TEST_F(TankManagerTest, ALaterStartKeepsTheEquippedTankAndEarlierPurchases) {
  WriteCatalogue({true, false, true});
  Store::SetInt("SelectedTank", 3);
  Store::SetInt("Tank_2_Bought", 1);  // bought in the shop before the restart
  Loader();

  EXPECT_EQ(Store::GetInt("SelectedTank"), 3);
  EXPECT_TRUE(Owned(2));
  // The file says tank 2 is not owned; the stored 1 wins over it.
  EXPECT_TRUE(TankManager::Tank->TanksList[1].isBought) << "the copy mirrors ownership";
}

TEST_F(TankManagerTest, ACatalogueOwningNothingWritesNoEquippedTank) {
  WriteCatalogue({false, false});
  Loader();
  EXPECT_FALSE(Store::HasKey("SelectedTank"));
  EXPECT_FALSE(Store::HasKey("Tank_1_Bought"));
}

TEST_F(TankManagerTest, AMalformedCatalogueIsReportedAndTheLastGoodCopyStays) {
  WriteCatalogue({true});
  Loader();
  std::shared_ptr<TanksDb> good = TankManager::Tank;

  json tanks = {{"tanks", {TankJson(1, true)}}};
  // Creates the upgrades object on the way, then gives armor one level whose price is text where a
  // whole number is needed.
  tanks["tanks"][0]["upgrades"]["armor"] = {
      {{"armor", 5}, {"price", "cheap"}, {"description", "x"}}};
  Write("catalogue/tanks.json", tanks.dump());
  Loader();

  // Compares the pointers, so a rebuilt catalogue with equal contents would fail as well.
  EXPECT_EQ(TankManager::Tank, good);
  std::vector<std::string> errors = Logged(bv::LogLevel::Error, "catalogue");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], (dir.path() / "catalogue/tanks.json").string() +
                           ": tanks[0].upgrades.armor[0].price: expected a whole number");
}

TEST_F(TankManagerTest, AMissingCatalogueLeavesEmptyCopiesAndSaysWhichFile) {
  Loader();
  // Both pointers can be dereferenced even though no file exists: the copies are empty, not null.
  EXPECT_TRUE(TankManager::Tank->TanksList.empty());
  EXPECT_TRUE(TankManager::Shell->ShellsList.empty());
  std::vector<std::string> errors = Logged(bv::LogLevel::Error, "catalogue");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("catalogue/tanks.json: cannot be read"), std::string::npos);
  EXPECT_NE(errors[1].find("catalogue/shells.json: cannot be read"), std::string::npos);
}

TEST_F(TankManagerTest, AShellTheShellCatalogueLacksIsWarnedAbout) {
  WriteCatalogue({true});
  json tanks = {{"tanks", {TankJson(1, true)}}};
  tanks["tanks"][0]["shellIds"] = {1, 42};
  Write("catalogue/tanks.json", tanks.dump());
  Loader();
  std::vector<std::string> warnings;
  // Missing pictures are logged with the same level and tag, so only the lines about shells are
  // counted.
  for (const std::string& w : Logged(bv::LogLevel::Warning, "catalogue"))
    if (w.find("lists shell") != std::string::npos) warnings.push_back(w);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("shell 42"), std::string::npos);
}

TEST_F(TankManagerTest, AMissingPictureIsReportedWithItsFileAndField) {
  WriteCatalogue({true});
  Loader();
  // Other warnings may stand beside it; one line naming tank 1's logo is enough.
  bool logo = false;
  for (const std::string& w : Logged(bv::LogLevel::Warning, "catalogue"))
    logo = logo || (w.find("tanks.json: tanks[0].logo: no picture sprites/") != std::string::npos);
  EXPECT_TRUE(logo);
}

TEST(GameCatalogue, HasEveryPictureItNames) {
  TanksDb tanks;
  ShellDB shells;
  std::string error;
  ASSERT_TRUE(CatalogueLoader::LoadTanks(CatalogueLoader::AssetPath(CatalogueLoader::kTanksFile),
                                         tanks, error))
      << error;
  ASSERT_TRUE(CatalogueLoader::LoadShells(CatalogueLoader::AssetPath(CatalogueLoader::kShellsFile),
                                          shells, error))
      << error;
  // Comparing whole lists rather than sizes makes a failure print the missing entries.
  EXPECT_EQ(CatalogueLoader::MissingPictures(tanks, shells, ""), std::vector<std::string>{});
}

TEST_F(TankManagerTest, ALaterDuplicateRemovesItselfButTheFirstStaysTheService) {
  WriteCatalogue({true});
  bv::GameObject* first = Loader();
  // Held through a Ref, which turns false once the object is gone; a plain pointer would dangle
  // after the frame below.
  bv::Ref<bv::GameObject> second = Loader();
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(TankManager::Instance.Get(), first->GetComponent<TankManager>());
  EXPECT_EQ(TankManager::Tank->TanksList.size(), 1u);
}

}  // namespace
}  // namespace catalogue_test
