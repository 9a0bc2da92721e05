/*
 * Feeds numbers that are too large into scenes, templates, the tank and shell catalogues and the
 * level list, and checks the refusal message. The fixture works on a temporary copy of the whole
 * asset folder, so shipped files can be damaged freely, and it collects error log lines for
 * loaders that report only there. Tests either write a small file of their own or use Spoil to
 * change one number in a copied file.
 */
#include <fstream>
#include <iterator>
#include <regex>

#include "catalogue/CatalogueLoader.h"
#include "levels/MainLevelManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

// Numbers no field can hold, in every kind of content the game loads: each is refused with a
// message naming the file and the field, and nothing is left half-built.
class ContentNumberRangeTest : public EngineFixture {
 protected:
  // The copy has to be complete before the library is pointed at it. The log sink captures this
  // fixture, so it must not outlive the test.
  void SetUp() override {
    EngineFixture::SetUp();
    std::filesystem::copy(ContentLibrary::AssetFolder(), dir.path(),
                          std::filesystem::copy_options::recursive);
    ContentLibrary::Install(dir.str());
    previousSink = Log::SetSink([this](LogLevel level, const std::string&, const std::string& t) {
      if (level == LogLevel::Error) errors += t + "\n";
    });
  }
  // The earlier sink goes back first, so nothing logged during the rest of the teardown reaches
  // this fixture's string.
  void TearDown() override {
    Log::SetSink(previousSink);
    EngineFixture::TearDown();
    ContentLibrary::Install();
  }
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(dir.path() / rel, std::ios::binary | std::ios::trunc) << text;
  }
  // Puts `number` in place of the first value of `field` in a shipped file.
  void Spoil(const std::string& rel, const std::string& field, const std::string& number) {
    std::ifstream in(dir.path() / rel, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first group keeps the quoted field name, the colon and the spacing, so that just the
    // number after them is replaced.
    const std::regex value("(\"" + field + "\"\\s*:\\s*)-?[0-9.eE+-]+");
    // The group is written $01 because a digit follows it: with 1e400 appended, $1 would read as
    // $11, a different group. Only the first match changes, which is why the level list test can
    // expect the fault at item[0].
    const std::string spoiled =
        std::regex_replace(text, value, "$01" + number, std::regex_constants::format_first_only);
    // Guards against a renamed field, which would leave the file unchanged. The assertion leaves
    // Spoil alone, not the calling test, so the test goes on with the undamaged file.
    ASSERT_NE(spoiled, text) << rel << " has no number field " << field;
    Write(rel, spoiled);
  }

  TempDir dir;
  std::string errors;
  Log::Sink previousSink;
};

// 1e400 is valid JSON syntax but lies beyond the largest double, about 1.8e308. The message has to
// give the index within the array too, here position[1], and the valid object A must not remain.
TEST_F(ContentNumberRangeTest, ASceneNamesTheFileAndTheField) {
  Write("scenes/Huge.json",
        R"({"objects": [{"name": "A"}, {"name": "B", "position": [1, 1e400]}]})");
  EXPECT_FALSE(SceneManager::LoadScene("Huge"));
  EXPECT_NE(SceneManager::LastError().find("scenes/Huge.json: objects[1].position[1]: number out"),
            std::string::npos)
      << SceneManager::LastError();
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(ContentNumberRangeTest, ATemplateNamesTheFileAndTheField) {
  Write("templates/Huge.json",
        R"({"name": "T", "components": [{"type": "SpriteRenderer", "radius": -1e400}]})");
  // The template call returns just null, so the reason is looked for in the collected log lines.
  EXPECT_EQ(ContentLibrary::Template("Huge"), nullptr);
  EXPECT_NE(errors.find("templates/Huge.json: components[0].radius: number out of range"),
            std::string::npos)
      << errors;
}

// Both loaders take an explicit path and return their message through the error argument, so the
// log is not consulted here. The path is built from the temporary folder, where Spoil made its
// change.
TEST_F(ContentNumberRangeTest, TheCatalogueNamesTheFileAndTheField) {
  Spoil(CatalogueLoader::kTanksFile, "price", "1e400");
  TanksDb tanks;
  std::string error;
  EXPECT_FALSE(CatalogueLoader::LoadTanks(
      CatalogueLoader::AssetPath(CatalogueLoader::kTanksFile, dir.str()), tanks, error));
  EXPECT_NE(error.find("tanks.json: "), std::string::npos) << error;
  EXPECT_NE(error.find("price: number out of range"), std::string::npos) << error;

  Spoil(CatalogueLoader::kShellsFile, "damage", "1e400");
  ShellDB shells;
  EXPECT_FALSE(CatalogueLoader::LoadShells(
      CatalogueLoader::AssetPath(CatalogueLoader::kShellsFile, dir.str()), shells, error));
  EXPECT_NE(error.find("shells.json: "), std::string::npos) << error;
  EXPECT_NE(error.find("damage: number out of range"), std::string::npos) << error;
}

TEST_F(ContentNumberRangeTest, TheLevelListNamesTheFileAndTheField) {
  Spoil("levels.json", "maxScore", "1e400");
  // One bad number empties the entire list rather than dropping a single item.
  EXPECT_TRUE(MainLevelManager::LoadAuthoredList().empty());
  EXPECT_NE(errors.find("levels.json: item[0].maxScore: number out of range"), std::string::npos)
      << errors;
}

// Finite numbers that still do not fit the field they are read into.
TEST_F(ContentNumberRangeTest, ValuesTooLargeForTheirFieldAreRefusedByName) {
  // Each value is a finite double or a 64-bit integer, so it gets past a plain overflow check.
  // -2147483649 is one below the 32-bit minimum, 18446744073709551615 is the largest unsigned
  // 64-bit value, and 1e39 exceeds the float maximum of about 3.4e38. The size case shows that a
  // bad element is reported against the whole pair.
  const struct {
    const char* field;
    const char* value;
    const char* message;
  } cases[] = {
      {"sortingOrder", "1e300", "sortingOrder: expected a whole number from"},
      {"sortingOrder", "-2147483649", "sortingOrder: expected a whole number from"},
      {"sortingOrder", "18446744073709551615", "sortingOrder: expected a whole number from"},
      {"radius", "1e39", "radius: number out of range"},
      {"size", "[1, -1e300]", "size: expected [x, y]"},
  };
  for (const auto& c : cases) {
    // The value is pasted in as raw JSON text, which lets one table hold both plain numbers and
    // the array for size. The same file is overwritten on each turn.
    Write("scenes/Wide.json", std::string(R"({"objects": [{"name": "A", "components": [)") +
                                  R"({"type": "SpriteRenderer", ")" + c.field + "\": " + c.value +
                                  "}]}]}");
    EXPECT_FALSE(SceneManager::LoadScene("Wide")) << c.field << " " << c.value;
    EXPECT_NE(SceneManager::LastError().find(c.message), std::string::npos)
        << c.value << ": " << SceneManager::LastError();
    EXPECT_EQ(GameObject::Find("A"), nullptr);
  }
}

}  // namespace
}  // namespace bv::test
