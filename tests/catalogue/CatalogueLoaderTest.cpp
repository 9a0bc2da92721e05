/*
 * Checks that catalogue JSON becomes tank and shell records with each value in its own field, that
 * a broken catalogue is refused with an exact message, and that the catalogue shipped with the
 * game keeps its balance rules. The first part works on two small documents built in memory. The
 * fault table spoils a fresh copy of one of them per case and compares the whole error text. The
 * file-level test goes through a temporary directory, because a file that is absent or does not
 * parse fails before any field is looked at. The last group loads the shipped files once for the
 * whole suite and then only reads them, so its tests can run in any order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "catalogue/CatalogueLoader.h"
#include "support/TempDir.h"

namespace catalogue_test {
namespace {

using nlohmann::json;

// Two tanks and two shells with every field set and every value different, so a value read
// into the wrong field shows.
json Tanks() {
  // Alpha fills every ladder, while Beta leaves out ballId, isPublished and all ladders but armor
  // to show what is optional. Most faults are put into Beta, so its values matter there too: its
  // start ammunitionQuantity of 1, for instance, is what the capacity fault counts from.
  return json::parse(R"({
    "tanks": [
      {"id": 1, "name": "Alpha", "description": "First.", "price": 0, "logo": "logos/Alpha",
       "template": "tanks/Alpha", "ballId": "b1", "isBought": true, "isPublished": true,
       "shellIds": [2, 1],
       "start": {"attack": 81, "armor": 82, "power": 83, "accuracy": 84,
                 "artilleryWarningRange": 85, "machineGun": 86, "ammunitionQuantity": 87,
                 "caliber": 1, "artilleryCall": 0.5, "timeShellReload": 3.5},
       "upgrades": {
         "attack": [{"attack": 1, "price": 11, "description": "at"}],
         "armor": [{"armor": 2, "price": 12, "description": "ar"}],
         "power": [{"power": 3, "price": 13, "description": "po"}],
         "accuracy": [{"accuracy": 4, "price": 14, "description": "ac"}],
         "artilleryWarningRange": [{"artilleryWarningRange": 5, "price": 15, "description": "aw"}],
         "machineGun": [{"machineGun": 6, "price": 16, "description": "mg"}],
         "ammunitionQuantity": [{"ammunitionQuantity": 7, "price": 17, "description": "am"}],
         "caliber": [{"caliber": 8, "price": 18, "description": "ca"}],
         "artilleryCall": [{"artilleryCall": 9, "price": 19, "description": "ad"}],
         "timeShellReload": [{"timeReload": 2.25, "price": 20, "description": "re"},
                             {"timeReload": 2.0, "price": 21, "description": "re2"}]
       }},
      {"id": 2, "name": "Beta", "description": "Second.", "price": 900, "logo": "logos/Beta",
       "template": "tanks/Beta", "isBought": false, "shellIds": [],
       "start": {"attack": 90, "armor": 1, "power": 1, "accuracy": 1,
                 "artilleryWarningRange": 1, "machineGun": 0, "ammunitionQuantity": 1,
                 "caliber": 2, "artilleryCall": 0, "timeShellReload": 2},
       "upgrades": {"armor": [{"armor": 1, "price": 1, "description": "x"},
                              {"armor": 1, "price": 2, "description": "y"}]}}
    ]
  })");
}

// The ids 1 and 7 leave a gap on purpose of the data: a shell id only has to be unique, whereas a
// tank's id must equal its place in the list, counted from 1.
json Shells() {
  return json::parse(R"({
    "shells": [
      {"id": 1, "name": "Slug", "description": "Plain.", "caliber": 1, "damage": 20.5,
       "explosionRadius": 1.25, "price": 4, "iconShell": "icons/Slug"},
      {"id": 7, "name": "Bloom", "description": "Hot.", "caliber": 2, "damage": 30,
       "explosionRadius": 2, "price": 9, "iconShell": "icons/Bloom"}
    ]
  })");
}

// Reads both documents and compares record by record. The size checks are ASSERTs because the
// lines after them index into the lists, and an EXPECT would carry on into elements that do not
// exist.
TEST(CatalogueLoaderTest, EveryFieldLandsInItsRecord) {
  TanksDb db;
  std::string error;
  ASSERT_TRUE(CatalogueLoader::ReadTanks(Tanks(), "tanks.json", db, error)) << error;
  ASSERT_EQ(db.TanksList.size(), 2u);
  const TankItem& t = db.TanksList[0];
  EXPECT_EQ(t.ID, 1);
  EXPECT_EQ(t.Name, "Alpha");
  EXPECT_EQ(t.Description, "First.");
  EXPECT_EQ(t.Logo, "logos/Alpha");
  EXPECT_EQ(t.Template.name(), "tanks/Alpha");
  EXPECT_EQ(t.BallID, "b1");
  EXPECT_TRUE(t.isBought);
  EXPECT_TRUE(t.isPublished);
  // The order is compared as well: the file lists 2 before 1, so a loader that sorted the ids
  // would fail here.
  EXPECT_EQ(t.ShellID, (std::vector<int>{2, 1}));
  const StartCharacteristics& s = t.StartCharacteristics;
  EXPECT_EQ(std::vector<int>({s.attack, s.armor, s.power, s.accuracy, s.artilleryWarningRange,
                              s.machineGun, s.ammunitionQuantity, s.caliber}),
            std::vector<int>({81, 82, 83, 84, 85, 86, 87, 1}));
  EXPECT_FLOAT_EQ(s.artilleryCall, 0.5f);
  EXPECT_FLOAT_EQ(s.timeShellReload, 3.5f);
  // The amounts in Tanks() run from 1 to 9 in this same ladder order, so two swapped ladders show
  // up as two swapped numbers in the failure output.
  EXPECT_EQ(
      std::vector<int>(
          {t.UpgradesAttack[0].attack, t.UpgradesArmor[0].armor, t.UpgradesPowerEngine[0].power,
           t.UpgradesAccuracy[0].accuracy, t.UpgradesArtilleryWarningRange[0].artilleryWarningRange,
           t.UpgradesMachineGun[0].machineGun, t.UpgradesAmmunitionQuantity[0].ammunitionQuantity,
           t.UpgradesCaliber[0].caliber, t.UpgradesArtilleryCall[0].artilleryCall}),
      std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(std::vector<int>({t.UpgradesAttack[0].price, t.UpgradesArtilleryCall[0].price}),
            std::vector<int>({11, 19}));
  EXPECT_EQ(t.UpgradesMachineGun[0].description, "mg");
  // This ladder's amount is called timeReload in the JSON, not timeShellReload like the ladder
  // itself. It has two levels so that the order within a ladder is checked too: the second one
  // must carry price 21.
  ASSERT_EQ(t.UpgradesTimeShellReload.size(), 2u);
  EXPECT_FLOAT_EQ(t.UpgradesTimeShellReload[0].timeReload, 2.25f);
  EXPECT_EQ(t.UpgradesTimeShellReload[1].price, 21);

  const TankItem& b = db.TanksList[1];
  EXPECT_FALSE(b.isPublished) << "optional, false when left out";
  EXPECT_TRUE(b.UpgradesAttack.empty()) << "a ladder left out is empty";
  EXPECT_EQ(b.UpgradesArmor.size(), 2u);
  // Compares addresses, so Find must return the record inside TanksList and not a copy. An id that
  // no tank has gives null.
  EXPECT_EQ(db.Find(2), &b);
  EXPECT_EQ(db.Find(3), nullptr);

  ShellDB shells;
  ASSERT_TRUE(CatalogueLoader::ReadShells(Shells(), "shells.json", shells, error)) << error;
  ASSERT_EQ(shells.ShellsList.size(), 2u);
  const ShellItem& bloom = shells.ShellsList[1];
  EXPECT_EQ(bloom.ID, 7);
  EXPECT_EQ(bloom.Name, "Bloom");
  EXPECT_EQ(bloom.Description, "Hot.");
  EXPECT_EQ(bloom.Caliber, 2);
  EXPECT_FLOAT_EQ(bloom.Damage, 30);
  EXPECT_FLOAT_EQ(bloom.ExplosionRadius, 2);
  EXPECT_EQ(bloom.price, 9);
  EXPECT_EQ(bloom.iconShell, "icons/Bloom");
  EXPECT_FLOAT_EQ(shells.Find(1)->ExplosionRadius, 1.25f);
}

// A fault put into a valid catalogue, and the message that must name it.
struct Fault {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  bool shells;  // which file
  // Edits the parsed document in place and gets the whole root, so it can also replace the root
  // itself, as RootIsAList does.
  std::function<void(json&)> spoil;
  // Compared in full, field path included. A fault in the root has no path, so its message starts
  // straight with what was expected.
  const char* message;  // after "<file>: "
};
// GoogleTest finds this by argument lookup and prints the case by name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class CatalogueFaultTest : public ::testing::TestWithParam<Fault> {};

// Each case passes only if the read returns false, the error matches to the letter and the target
// list is untouched. Rewording a loader message therefore means changing the table as well.
TEST_P(CatalogueFaultTest, IsRefusedWithTheFileAndTheField) {
  const Fault& f = GetParam();
  // Built anew for each case, so one case's damage cannot reach the next.
  json j = f.shells ? Shells() : Tanks();
  f.spoil(j);
  std::string error;
  bool ok = false;
  if (f.shells) {
    ShellDB db;
    // Three blank records stand for an earlier catalogue. The valid document holds two, so
    // replacing the list would leave 2, appending 5 and clearing 0; only an untouched target still
    // counts 3.
    db.ShellsList.resize(3);
    ok = CatalogueLoader::ReadShells(j, "assets/catalogue/shells.json", db, error);
    EXPECT_EQ(db.ShellsList.size(), 3u) << "a refused catalogue leaves the target alone";
  } else {
    TanksDb db;
    db.TanksList.resize(3);
    // The path is only a label for messages here, since the document is already parsed and handed
    // over as the first argument.
    ok = CatalogueLoader::ReadTanks(j, "assets/catalogue/tanks.json", db, error);
    EXPECT_EQ(db.TanksList.size(), 3u) << "a refused catalogue leaves the target alone";
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, std::string(f.shells ? "assets/catalogue/shells.json: "
                                        : "assets/catalogue/tanks.json: ") +
                       f.message);
}

// Wraps an edit of one tank as an edit of the whole document. Index 1 is the second tank, Beta,
// which is why the messages say tanks[1]. The edit is captured by value because the table keeps
// the returned function after this call has ended.
auto Tank1(std::function<void(json&)> f) {
  return [f](json& j) { f(j["tanks"][1]); };
}

// Each row breaks one thing, and the expected text shows which rule answers. A number of the wrong
// kind and one that does not fit share a message: 3000000000 is whole but above 2147483647, the
// largest 32-bit int, so it gets the same text as 1.5. A value of the right kind but out of range
// gets the longer text with its lower bound.
INSTANTIATE_TEST_SUITE_P(
    Table, CatalogueFaultTest,
    ::testing::Values(
        Fault{"PriceAsText", false,
              Tank1([](json& t) { t["upgrades"]["armor"][1]["price"] = "cheap"; }),
              "tanks[1].upgrades.armor[1].price: expected a whole number"},
        Fault{"PriceWithFraction", false, Tank1([](json& t) { t["price"] = 1.5; }),
              "tanks[1].price: expected a whole number"},
        Fault{"NegativePrice", false, Tank1([](json& t) { t["price"] = -5; }),
              "tanks[1].price: expected a whole number of at least 0"},
        Fault{"AttackPast32Bits", false,
              Tank1([](json& t) { t["start"]["attack"] = 3000000000LL; }),
              "tanks[1].start.attack: expected a whole number"},
        Fault{"IdOutOfPlace", false, Tank1([](json& t) { t["id"] = 5; }),
              "tanks[1].id: expected 2, the tank's place in the list"},
        Fault{"NameMissing", false, Tank1([](json& t) { t.erase("name"); }),
              "tanks[1].name: missing"},
        Fault{"NameEmpty", false, Tank1([](json& t) { t["name"] = ""; }),
              "tanks[1].name: expected text, not an empty one"},
        Fault{"DescriptionNotText", false, Tank1([](json& t) { t["description"] = 7; }),
              "tanks[1].description: expected text"},
        Fault{"OwnedAsNumber", false, Tank1([](json& t) { t["isBought"] = 1; }),
              "tanks[1].isBought: expected true or false"},
        Fault{"TemplateEscapes", false, Tank1([](json& t) { t["template"] = "../secret"; }),
              "tanks[1].template: '../secret' is not a usable asset name"},
        Fault{"ShellIdsNotAList", false, Tank1([](json& t) { t["shellIds"] = 3; }),
              "tanks[1].shellIds: expected a list"},
        Fault{"ShellIdZero", false, Tank1([](json& t) { t["shellIds"] = {1, 0}; }),
              "tanks[1].shellIds[1]: expected a whole number of at least 1"},
        Fault{"ShellListedTwice", false, Tank1([](json& t) { t["shellIds"] = {2, 1, 2}; }),
              "tanks[1].shellIds[2]: 2 is already listed at tanks[1].shellIds[0]"},
        Fault{"StartMissing", false, Tank1([](json& t) { t.erase("start"); }),
              "tanks[1].start: missing"},
        Fault{"StartFieldMissing", false, Tank1([](json& t) { t["start"].erase("caliber"); }),
              "tanks[1].start.caliber: missing"},
        Fault{"NoCapacity", false, Tank1([](json& t) { t["start"]["ammunitionQuantity"] = 0; }),
              "tanks[1].start.ammunitionQuantity: expected a whole number of at least 1"},
        Fault{"NegativeCapacity", false,
              Tank1([](json& t) { t["start"]["ammunitionQuantity"] = -3; }),
              "tanks[1].start.ammunitionQuantity: expected a whole number of at least 1"},
        Fault{"CapacityLevelsDrainTheTank", false,
              Tank1([](json& t) {
                // The start capacity is 1, so taking both levels would give 1 + 4 - 2 = 3, which
                // is fine. The expected -1 is 1 - 2, the gain of 4 left out, so the loader must
                // judge the lowest capacity the levels could lead to and not just the final sum.
                t["upgrades"]["ammunitionQuantity"] = {
                    {{"ammunitionQuantity", 4}, {"price", 1}, {"description", "more"}},
                    {{"ammunitionQuantity", -2}, {"price", 1}, {"description", "less"}}};
              }),
              "tanks[1].upgrades.ammunitionQuantity: these levels can bring the capacity to -1; "
              "it must stay at least 1"},
        Fault{"ReloadZero", false, Tank1([](json& t) { t["start"]["timeShellReload"] = 0; }),
              "tanks[1].start.timeShellReload: expected a number above 0"},
        Fault{"ReloadLevelAsText", false,
              [](json& j) { j["tanks"][0]["upgrades"]["timeShellReload"][1]["timeReload"] = "x"; },
              "tanks[0].upgrades.timeShellReload[1].timeReload: expected a number"},
        Fault{"LadderNotAList", false, Tank1([](json& t) { t["upgrades"]["armor"] = {{"armor", 1}}; }),
              "tanks[1].upgrades.armor: expected a list"},
        Fault{"LevelAmountUnderOtherName", false,
              [](json& j) {
                // Every element is a pair that starts with a string, so the json library builds an
                // object, and the level is replaced whole. The new level both lacks timeReload and
                // has a field too many; the expected message names the extra field, so unknown
                // fields have to be reported before missing ones.
                j["tanks"][0]["upgrades"]["timeShellReload"][0] = {
                    {"timeShellReload", 2.0}, {"price", 1}, {"description", "d"}};
              },
              "tanks[0].upgrades.timeShellReload[0].timeShellReload: unknown field"},
        Fault{"LevelWithoutDescription", false,
              Tank1([](json& t) { t["upgrades"]["armor"][0].erase("description"); }),
              "tanks[1].upgrades.armor[0].description: missing"},
        Fault{"MisspeltLadder", false,
              Tank1([](json& t) { t["upgrades"]["atack"] = json::array(); }),
              "tanks[1].upgrades.atack: unknown field"},
        Fault{"TankNotAnObject", false, [](json& j) { j["tanks"][1] = "Beta"; },
              "tanks[1]: expected an object"},
        Fault{"NoTankList", false, [](json& j) { j = json::object(); }, "tanks: missing"},
        Fault{"RootIsAList", false, [](json& j) { j = json::array(); }, "expected an object"},
        Fault{"DuplicateShellId", true, [](json& j) { j["shells"][1]["id"] = 1; },
              "shells[1].id: 1 is already used by shells[0]"},
        Fault{"DamageAsText", true, [](json& j) { j["shells"][0]["damage"] = "lots"; },
              "shells[0].damage: expected a number"},
        Fault{"NegativeRadius", true, [](json& j) { j["shells"][1]["explosionRadius"] = -1; },
              "shells[1].explosionRadius: expected a number of at least 0"},
        Fault{"IconMissing", true, [](json& j) { j["shells"][0].erase("iconShell"); },
              "shells[0].iconShell: missing"},
        Fault{"ShellUnknownField", true, [](json& j) { j["shells"][0]["colour"] = "red"; },
              "shells[0].colour: unknown field"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// Uses one path for three states in turn: no file yet, a file with broken JSON, and a valid file
// with a comment. The order matters, as the first check needs the file not to exist.
TEST(CatalogueLoaderTest, FilesThatCannotBeReadOrParsedAreNamed) {
  bv::test::TempDir dir;
  const std::string path = (dir.path() / "tanks.json").string();
  TanksDb db;
  std::string error;
  EXPECT_FALSE(CatalogueLoader::LoadTanks(path, db, error));
  EXPECT_EQ(error, path + ": cannot be read");

  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the load. Opening it again further down empties the file first.
  std::ofstream(path) << R"({"tanks": [ {"id": 1,, } ]})";
  EXPECT_FALSE(CatalogueLoader::LoadTanks(path, db, error));
  // rfind with position 0 tests for a prefix. Only the start is fixed, because what follows may
  // carry the parser's own wording.
  EXPECT_EQ(error.rfind(path + ": not valid JSON", 0), 0u) << error;

  // Comments are allowed, so authors can leave notes.
  std::ofstream(path) << "// no tanks yet\n{\"tanks\": []}";
  // The json library refuses comments by default, so this fails if the loader stops asking for
  // them to be skipped. It also shows that an empty tank list is accepted.
  EXPECT_TRUE(CatalogueLoader::LoadTanks(path, db, error)) << error;
}

// The catalogue the game ships: it must load and keep the rules the rest of the game
// leans on.
class AuthoredCatalogueTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the files are read a single time and the
  // results live in static members.
  static void SetUpTestSuite() {
    std::string error;
    loaded = CatalogueLoader::LoadTanks(CatalogueLoader::AssetPath(CatalogueLoader::kTanksFile),
                                        tanks, error);
    // The load stands to the left of && so that the shells are read even when the tanks failed,
    // and the old value of loaded on the right keeps that earlier failure from being overwritten.
    loaded = CatalogueLoader::LoadShells(CatalogueLoader::AssetPath(CatalogueLoader::kShellsFile),
                                         shells, error) &&
             loaded;
    loadError = error;
  }
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to judge a
  // catalogue that did not load.
  void SetUp() override { ASSERT_TRUE(loaded) << loadError; }

  // Every caliber the tank can have: its start caliber and each caliber level.
  static std::set<int> Calibers(const TankItem& t) {
    // Caliber levels hold the new caliber itself, not an amount to add: a start of 1 with levels 2
    // and 3 gives {1, 2, 3}. The set drops repeats.
    std::set<int> out{t.StartCharacteristics.caliber};
    for (const UpgradeCaliber& l : t.UpgradesCaliber) out.insert(l.caliber);
    return out;
  }

  // Shared by all tests of the suite, so they must stay read-only after loading; a test that
  // changed them would affect those run after it.
  static inline TanksDb tanks;
  static inline ShellDB shells;
  static inline bool loaded = false;
  static inline std::string loadError;
};

// Distinctness is checked by putting each text into a set and comparing sizes at the end: one
// repeated name among six tanks leaves five entries. Prices must rise strictly, so two tanks at
// the same price fail.
TEST_F(AuthoredCatalogueTest, TanksAreDistinctAndGetDearerDownTheList) {
  ASSERT_GE(tanks.TanksList.size(), 6u);
  EXPECT_TRUE(tanks.TanksList[0].isBought) << "a new player needs a tank";
  std::set<std::string> names, descriptions, logos, templates;
  for (size_t i = 0; i < tanks.TanksList.size(); ++i) {
    const TankItem& t = tanks.TanksList[i];
    SCOPED_TRACE(t.Name);
    names.insert(t.Name);
    descriptions.insert(t.Description);
    logos.insert(t.Logo);
    templates.insert(t.Template.name());
    EXPECT_GT(t.Description.size(), 40u) << "a sentence or two for the info panel";
    // The first tank has no neighbour before it to compare with, and it is the one that must be
    // owned already.
    if (i > 0) {
      EXPECT_GT(t.Price, tanks.TanksList[i - 1].Price);
      EXPECT_FALSE(t.isBought) << "only the first tank comes free";
    }
  }
  EXPECT_EQ(names.size(), tanks.TanksList.size());
  EXPECT_EQ(descriptions.size(), tanks.TanksList.size());
  EXPECT_EQ(logos.size(), tanks.TanksList.size());
  EXPECT_EQ(templates.size(), tanks.TanksList.size());
}

// Checks the start values first, then walks all ten ladders with one shared helper. What differs
// between ladders is whether a level adds to the value or replaces it, and the callbacks handle
// that.
TEST_F(AuthoredCatalogueTest, EveryTankAimsCarriesShellsAndHasFullLadders) {
  for (const TankItem& t : tanks.TanksList) {
    SCOPED_TRACE(t.Name);
    const StartCharacteristics& s = t.StartCharacteristics;
    EXPECT_GE(s.attack, 71) << "the gun does not turn below 71";
    EXPECT_GT(s.ammunitionQuantity, 0);
    EXPECT_GE(s.armor, 1);
    // Integer division, so only each full 5 points of armor takes 1 off the power. With power 3,
    // armor 14 leaves 3 - 2 = 1 and passes, while armor 15 leaves 0 and fails.
    EXPECT_GT(s.power - s.armor / 5, 0) << "the engine must move the armour";
    EXPECT_LE(s.accuracy, 100);

    // Checks what all ladders share: at least two levels, a price above 0 that rises strictly, and
    // a description. The amount has a different field name in each level type, so the caller
    // passes a callback for it. Levels are visited from first to last, which the callbacks that
    // keep a running value depend on.
    auto ladder = [&](const char* what, const auto& levels, auto amount) {
      SCOPED_TRACE(what);
      EXPECT_GE(levels.size(), 2u) << "several levels";
      for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_GT(levels[i].price, 0);
        EXPECT_FALSE(levels[i].description.empty());
        if (i > 0) {
          EXPECT_GT(levels[i].price, levels[i - 1].price) << "each step costs more";
        }
        amount(levels[i], i);
      }
    };
    ladder("attack", t.UpgradesAttack, [](const UpgradeAttack& l, size_t) {
      EXPECT_GT(l.attack, 0) << "a level may never take the gun below 71";
    });
    ladder("armor", t.UpgradesArmor, [](const UpgradeArmor& l, size_t) { EXPECT_GT(l.armor, 0); });
    ladder("power", t.UpgradesPowerEngine,
           [](const UpgradePowerEngine& l, size_t) { EXPECT_GT(l.power, 0); });
    // Accuracy levels add up, so the sum starts from the tank's own value and takes in every
    // level. A start of 70 with levels of 10 and 20 ends at exactly 100 and still passes; one
    // point more fails.
    int accuracy = s.accuracy;
    ladder("accuracy", t.UpgradesAccuracy, [&](const UpgradeAccuracy& l, size_t) {
      EXPECT_GT(l.accuracy, 0);
      accuracy += l.accuracy;
    });
    EXPECT_LE(accuracy, 100) << "past 100 an accuracy level buys nothing";
    ladder("artilleryWarningRange", t.UpgradesArtilleryWarningRange,
           [](const UpgradeArtilleryWarningRange& l, size_t) {
             EXPECT_GT(l.artilleryWarningRange, 0);
           });
    ladder("machineGun", t.UpgradesMachineGun,
           [](const UpgradeMachineGun& l, size_t) { EXPECT_GT(l.machineGun, 0); });
    ladder("ammunitionQuantity", t.UpgradesAmmunitionQuantity,
           [](const UpgradeAmmunitionQuantity& l, size_t) { EXPECT_GT(l.ammunitionQuantity, 0); });
    // Caliber levels replace the value, so each is compared with the one before it, and the first
    // with the start caliber. A start of 2 followed by a level of 2 fails, because that level
    // would change nothing.
    int caliber = s.caliber;
    ladder("caliber", t.UpgradesCaliber, [&](const UpgradeCaliber& l, size_t) {
      EXPECT_GT(l.caliber, caliber) << "each level a bigger gun";
      caliber = l.caliber;
    });
    ladder("artilleryCall", t.UpgradesArtilleryCall,
           [](const UpgradeArtilleryCall& l, size_t) { EXPECT_GT(l.artilleryCall, 0); });
    // Reload levels are also full values, in this case falling ones: from a start of 3.5, levels
    // of 3 and 2.5 pass, but 3 and 3 do not. The check against 0 keeps the descent from going too
    // far.
    float reload = s.timeShellReload;
    ladder("timeShellReload", t.UpgradesTimeShellReload,
           [&](const UpgradeTimeShellReload& l, size_t) {
             EXPECT_GT(l.timeReload, 0.0f);
             EXPECT_LT(l.timeReload, reload) << "each level reloads faster";
             reload = l.timeReload;
           });
  }
}

// Ties the two files together. Each shell id a tank lists must exist, and each caliber from
// Calibers() needs at least one listed shell of that caliber, or buying the level would leave the
// tank with nothing to fire.
TEST_F(AuthoredCatalogueTest, EveryCaliberATankCanReachHasShellsItLists) {
  for (const TankItem& t : tanks.TanksList) {
    SCOPED_TRACE(t.Name);
    for (int id : t.ShellID) EXPECT_NE(shells.Find(id), nullptr) << "shell " << id;
    for (int caliber : Calibers(t)) {
      bool usable = false;
      for (int id : t.ShellID) {
        const ShellItem* s = shells.Find(id);
        // An unknown id has already been reported above, so here it just does not count; the null
        // test lets the loop go on to the remaining ids.
        usable = usable || (s && s->Caliber == caliber);
      }
      EXPECT_TRUE(usable) << "no listed shell fits caliber " << caliber;
    }
  }
}

// Names and icons must be unique, again by set size. Calibers may repeat, but at least two
// different ones have to occur.
TEST_F(AuthoredCatalogueTest, ShellsAreComplete) {
  ASSERT_GE(shells.ShellsList.size(), 6u);
  std::set<int> calibers;
  std::set<std::string> names, icons;
  for (const ShellItem& s : shells.ShellsList) {
    SCOPED_TRACE(s.Name);
    calibers.insert(s.Caliber);
    names.insert(s.Name);
    icons.insert(s.iconShell);
    EXPECT_GT(s.Description.size(), 20u);
    EXPECT_GT(s.Damage, 0.0f);
    EXPECT_GT(s.ExplosionRadius, 0.0f);
    EXPECT_GT(s.price, 0);
  }
  EXPECT_GE(calibers.size(), 2u);
  EXPECT_EQ(names.size(), shells.ShellsList.size());
  EXPECT_EQ(icons.size(), shells.ShellsList.size());
}

TEST_F(AuthoredCatalogueTest, ANewPlayerCanStartUpgradingAndSaveForTheSecondTank) {
  // A figure held by this test alone; the price limits below are all measured against it, so it
  // has to be kept in step with the money a new player really gets.
  const int startMoney = 1500;
  // The sum below leaves out machineGun, caliber and artilleryCall, so the prices of those ladders
  // are not bound by this test.
  const TankItem& first = tanks.TanksList[0];
  // The first level of every row the upgrade screen shows, bought at once.
  int firstLevels = first.UpgradesAttack[0].price + first.UpgradesArmor[0].price +
                    first.UpgradesPowerEngine[0].price + first.UpgradesAccuracy[0].price +
                    first.UpgradesArtilleryWarningRange[0].price +
                    first.UpgradesAmmunitionQuantity[0].price +
                    first.UpgradesTimeShellReload[0].price;
  EXPECT_LE(firstLevels, startMoney);
  // Battles pay tens, not hundreds: the start money buys either those upgrades or the second
  // tank, and the third is what the campaign saves up for.
  const int second = tanks.TanksList[1].Price;
  const int third = tanks.TanksList[2].Price;
  EXPECT_LE(second, startMoney);
  // Together with the limits around it, this means either tank can be bought from the start money
  // but not both. With prices of 800 and 1300, buying the second leaves 1500 - 800 = 700, which is
  // less than 1300, so the third has to be earned.
  EXPECT_GT(third, startMoney - second) << "something to play for";
  EXPECT_LE(third, startMoney) << "within reach of a campaign";
}

}  // namespace
}  // namespace catalogue_test
