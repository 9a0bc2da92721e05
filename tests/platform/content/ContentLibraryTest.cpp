/*
 * Checks that scenes and templates are read from the installed content folder and that bad files
 * are reported by name. The fixture points the library at an empty temporary folder, the tests
 * write small JSON files into it, and loading goes through SceneManager or ContentLibrary as
 * usual. Two plain tests stand apart from the fixture: one for the name filter, one that parses
 * the shipped content.
 */
#include <fstream>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

class ContentLibraryTest : public EngineFixture {
 protected:
  // The folders must exist before Write is called, because an output stream creates a file but not
  // its parent directories.
  void SetUp() override {
    EngineFixture::SetUp();
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "templates" / "fx");
    ContentLibrary::Install(dir.str());
  }
  // The library's folder is global state, so it is set back to the default; otherwise later tests
  // would still look in this test's temporary folder.
  void TearDown() override {
    EngineFixture::TearDown();
    ContentLibrary::Install();
  }
  void Write(const std::string& rel, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the test loads it.
    std::ofstream(dir.path() / rel) << text;
  }
  TempDir dir;
};

// Spaces and single slashes between names are accepted. Empty names, parent steps anywhere in the
// path, a leading, trailing or doubled slash, backslashes and shell characters are refused.
TEST(ContentNameTest, OnlyPlainNamesReachTheFileSystem) {
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {{"Level1-1", true},   {"shells/ShellAP", true},
               {"Init Scene", true}, {"", false},
               {"..", false},        {"../x", false},
               {"a/../b", false},    {"/etc/passwd", false},
               {"a//b", false},      {"a/", false},
               {"a\\b", false},      {"a;rm", false},
               {"$(x)", false}};
  for (auto c : cases) EXPECT_EQ(ContentLibrary::IsSafeName(c.name), c.ok) << c.name;
}

TEST_F(ContentLibraryTest, SceneFileBuildsItsObjectsWithTemplates) {
  Write("templates/fx/Spark.json", R"({"name": "Spark", "tag": "fx"})");
  Write("scenes/Test.json", R"({"objects": [
      {"name": "A", "position": [1, 2]},
      {"template": "fx/Spark", "name": "Spark2", "position": [3, 0]}]})");
  ASSERT_TRUE(SceneManager::LoadScene("Test")) << SceneManager::LastError();
  GameObject* spark = GameObject::Find("Spark2");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->tag, "fx");
  EXPECT_FLOAT_EQ(spark->transform()->position().x, 3);
}

// The first object is valid on purpose: it shows that a fault in the second one also removes what
// was described before it.
TEST_F(ContentLibraryTest, MalformedSceneNamesTheFileAndLeavesNothing) {
  Write("scenes/Bad.json", R"({"objects": [{"name": "A"}, {"name": "B", "rotation": "left"}]})");
  EXPECT_FALSE(SceneManager::LoadScene("Bad"));
  EXPECT_NE(SceneManager::LastError().find("scenes/Bad.json"), std::string::npos);
  EXPECT_NE(SceneManager::LastError().find("rotation"), std::string::npos);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(ContentLibraryTest, BrokenJsonNamesTheFile) {
  Write("scenes/Broken.json", R"({"objects": [)");
  EXPECT_FALSE(SceneManager::LoadScene("Broken"));
  EXPECT_NE(SceneManager::LastError().find("scenes/Broken.json: not valid JSON"), std::string::npos)
      << SceneManager::LastError();
  // A template that cannot be parsed reads as null, the same result a caller must handle in place
  // of a usable template.
  Write("templates/fx/Torn.json", R"({"name": )");
  EXPECT_EQ(ContentLibrary::Template("fx/Torn"), nullptr);
}

TEST(ShippedContentTest, EveryTemplateAndSceneParses) {
  ContentLibrary::Install();
  for (const std::string& name : ContentLibrary::ListTemplates())
    EXPECT_NE(ContentLibrary::Template(name), nullptr) << name;
  for (const std::string& name : ContentLibrary::ListScenes()) {
    nlohmann::json j;
    std::string error;
    EXPECT_TRUE(ContentLibrary::ReadJson("scenes/" + name + ".json", j, error)) << error;
  }
}

}  // namespace
}  // namespace bv::test
