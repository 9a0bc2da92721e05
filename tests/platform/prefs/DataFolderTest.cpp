/*
 * Checks how the folder for saved data is chosen and then created. A table of cases covers the
 * pure choice, where an explicit override comes before XDG_DATA_HOME, which comes before HOME. The
 * remaining tests open real folders below a temporary one and look at the disk. Environment values
 * come from a fake lookup wherever they could affect the outcome, so the machine's own settings do
 * not matter.
 */
#include <gtest/gtest.h>

#include "platform/prefs/DataFolder.h"
#include "platform/prefs/PrefsTestFolder.h"

namespace bv {
namespace {

// An environment made of the given variables only; null ones are unset.
DataFolder::Environment FakeEnvironment(const char* xdgDataHome, const char* home) {
  // The lambda copies the pointers, not the text, so the strings passed in must outlive the
  // returned lookup.
  return [=](const char* name) -> const char* {
    if (std::string(name) == "XDG_DATA_HOME") return xdgDataHome;
    if (std::string(name) == "HOME") return home;
    return nullptr;
  };
}

// One row of the choice table. A null variable is unset while an empty one is set to nothing, and
// both must lead to the same result.
struct LocateCase {
  const char* name;
  const char* overridePath;
  const char* xdgDataHome;
  const char* home;
  const char* expected;
};

// Makes gtest print the case name in place of the raw bytes of the struct.
void PrintTo(const LocateCase& c, std::ostream* out) { *out << c.name; }

class DataFolderLocateTest : public ::testing::TestWithParam<LocateCase> {};

TEST_P(DataFolderLocateTest, PicksTheFirstSourceThatSaysWhere) {
  const LocateCase& c = GetParam();
  // Only the two environment sources get the application's folder appended: "/xdg" becomes
  // "/xdg/brontovale", while the override "/srv/saves" comes back unchanged.
  EXPECT_EQ(DataFolder::Locate(c.overridePath, FakeEnvironment(c.xdgDataHome, c.home)),
            std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderLocateTest,
    ::testing::Values(
        LocateCase{"OverrideWins", "/srv/saves", "/xdg", "/home/ann", "/srv/saves"},
        LocateCase{"OverrideIsNotExpanded", "~/saves/$HOME", nullptr, "/home/ann", "~/saves/$HOME"},
        LocateCase{"Xdg", "", "/xdg", "/home/ann", "/xdg/brontovale"},
        LocateCase{"EmptyXdgIsUnset", "", "", "/home/ann", "/home/ann/.local/share/brontovale"},
        LocateCase{"RelativeXdgIsIgnored", "", "data", "/home/ann",
                   "/home/ann/.local/share/brontovale"},
        LocateCase{"Home", "", nullptr, "/home/ann", "/home/ann/.local/share/brontovale"},
        LocateCase{"Nothing", "", nullptr, nullptr, ""},
        LocateCase{"EmptyHomeIsUnset", "", nullptr, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

using DataFolderTest = PrefsTestFolder;

TEST_F(DataFolderTest, CreatesTheFolderWithItsParents) {
  const auto wanted = folder / "a" / "b" / "c";
  const DataFolder data = DataFolder::Open(wanted.string(), FakeEnvironment(nullptr, nullptr));
  ASSERT_TRUE(data.Ok()) << data.Error();
  EXPECT_EQ(data.Path(), wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
  // The override decides alone, so this call can use the real environment.
  EXPECT_TRUE(DataFolder::Open(wanted.string()).Ok()) << "an existing folder is fine";
}

TEST_F(DataFolderTest, CreatesTheXdgOrHomeFolder) {
  // Kept in a named string because the fake environments below hold pointers into it.
  const std::string root = folder.string();
  const DataFolder xdg = DataFolder::Open("", FakeEnvironment(root.c_str(), "/nonexistent"));
  ASSERT_TRUE(xdg.Ok()) << xdg.Error();
  EXPECT_TRUE(std::filesystem::is_directory(folder / "brontovale"));

  const DataFolder home = DataFolder::Open("", FakeEnvironment(nullptr, root.c_str()));
  ASSERT_TRUE(home.Ok()) << home.Error();
  EXPECT_EQ(home.Path(), folder / ".local" / "share" / "brontovale");
  EXPECT_TRUE(std::filesystem::is_directory(home.Path()));
}

TEST_F(DataFolderTest, OverrideNamesAFolderLiterally) {
  // Characters a shell would expand or split on must end up in the folder name as they are.
  const auto wanted = folder / "~ $HOME; *";
  const DataFolder data = DataFolder::Open(wanted.string());
  ASSERT_TRUE(data.Ok()) << data.Error();
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST_F(DataFolderTest, SaysWhyWhenTheFolderCannotBeMade) {
  WriteBytes(folder / "file", "not a folder");
  // The first path is itself a file, the second would need that file as its parent.
  for (const auto& wanted : {folder / "file", folder / "file" / "sub"}) {
    const DataFolder data = DataFolder::Open(wanted.string());
    EXPECT_FALSE(data.Ok()) << wanted;
    EXPECT_TRUE(data.Path().empty());
    EXPECT_NE(data.Error().find(wanted.string()), std::string::npos) << data.Error();
  }
  // Neither failed attempt may have replaced or changed the file in the way.
  EXPECT_EQ(ReadBytes(folder / "file"), "not a folder");
}

TEST_F(DataFolderTest, SaysWhyWhenNothingNamesAFolder) {
  const DataFolder data = DataFolder::Open("", FakeEnvironment(nullptr, nullptr));
  EXPECT_FALSE(data.Ok());
  // The message has to name the option with which the player can supply a folder.
  EXPECT_NE(data.Error().find("--data-dir"), std::string::npos) << data.Error();
}

}  // namespace
}  // namespace bv
