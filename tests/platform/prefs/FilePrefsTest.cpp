/*
 * Exercises the preferences store that keeps text entries in memory and saves them as one JSON
 * file. Most tests prepare the file on disk, construct a store on the folder, change or flush it,
 * and then judge the result by the raw bytes, the log lines and a second store opened on the same
 * folder. Loading happens in the constructor, so files and injected faults must be in place before
 * it runs. Damaged content is moved aside and saving goes on, whereas a file that cannot be read
 * blocks saving until it is gone.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/FilePrefs.h"
#include "platform/prefs/PrefsTestFolder.h"

namespace bv {
namespace {

using FilePrefsTest = PrefsTestFolder;

// Like preferences.json.damaged-20260101T120000Z.
bool IsAsideName(const std::string& name) {
  // After the prefix come 16 characters: eight digits, T at index 8, six digits, and Z at index
  // 15.
  const std::string prefix = "preferences.json.damaged-";
  if (name.rfind(prefix, 0) != 0) return false;
  const std::string stamp = name.substr(prefix.size());
  if (stamp.size() != 16 || stamp[8] != 'T' || stamp[15] != 'Z') return false;
  for (size_t i = 0; i < 15; ++i) {
    // The cast matters because isdigit is undefined for negative values, which a plain char above
    // 127 can have.
    if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
  }
  return true;
}

TEST_F(FilePrefsTest, MissingFileIsAQuietFirstStartAndCreatesNothingUntilAChange) {
  {
    FilePrefs prefs(folder);
    EXPECT_FALSE(prefs.HasKey("SaveData"));
    EXPECT_EQ(prefs.GetString("SaveData"), "");
    // Flushing a store without changes must not create an empty file.
    prefs.Flush();
  }
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_TRUE(LinesAt(LogLevel::Warning).empty());
  EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
}

TEST_F(FilePrefsTest, EntriesSurviveReopenExactly) {
  // Texts with a nul inside are built with an explicit length, since a plain literal would end at
  // the nul: "Nul", the nul and "Inside" make 3 + 1 + 6 = 10 bytes.
  const std::map<std::string, std::string> written = {
      {"SaveData", R"({"s":"ControllSetting&joistick","i":"SoundEnable&1|MusicEnable&1","f":""})"},
      {"Empty", ""},
      {"Quotes \"and\" \\slashes", "line one\nline two\ttab\r\n"},
      {"Unicode", "Br\xc3\xb6nto \xe2\x9c\x93"},
      {std::string("Nul\0Inside", 10), std::string("a\0b", 3)},
      {"Large", std::string(200000, 'x')},
  };
  {
    FilePrefs prefs(folder);
    for (const auto& [key, value] : written) prefs.SetString(key, value);
    prefs.Flush();
  }
  FilePrefs reopened(folder);
  for (const auto& [key, value] : written) {
    EXPECT_TRUE(reopened.HasKey(key)) << key;
    EXPECT_EQ(reopened.GetString(key), value) << key;
  }
  EXPECT_FALSE(reopened.HasKey("Missing"));
  // Loading entries does not count as changing them.
  EXPECT_FALSE(reopened.Dirty());
}

TEST_F(FilePrefsTest, FileIsOneJsonObjectOfTexts) {
  {
    FilePrefs prefs(folder);
    prefs.SetString("b", "2");
    prefs.SetString("a", "1");
  }
  // The store has gone out of scope by now, and its destructor wrote the file.
  const auto doc = nlohmann::json::parse(ReadBytes(File()));
  EXPECT_EQ(doc, nlohmann::json({{"a", "1"}, {"b", "2"}}));
}

TEST_F(FilePrefsTest, DestructorFlushesPendingChanges) {
  { FilePrefs(folder).SetString("k", "v"); }
  // The temporary above died at the end of its statement, so its entry is already on disk when
  // this second store loads.
  EXPECT_EQ(FilePrefs(folder).GetString("k"), "v");
}

TEST_F(FilePrefsTest, WritesOnlyWhenSomethingChanged) {
  FilePrefs prefs(folder);
  prefs.SetString("k", "v");
  EXPECT_TRUE(prefs.Dirty());
  EXPECT_FALSE(std::filesystem::exists(File())) << "SetString must not write the file";
  prefs.Flush();
  EXPECT_EQ(prefs.FileWriteCount(), 1);
  EXPECT_FALSE(prefs.Dirty());

  // From here on the file is left alone unless an entry changes: a marker written behind the
  // store's back would be replaced by any write.
  WriteBytes(File(), R"({"marker":"untouched"})");
  prefs.Flush();
  // Setting the value an entry already has is not a change, so the store stays clean and the next
  // flush skips the file.
  prefs.SetString("k", "v");
  EXPECT_FALSE(prefs.Dirty());
  prefs.Flush();
  EXPECT_EQ(ReadBytes(File()), R"({"marker":"untouched"})");
  EXPECT_EQ(prefs.FileWriteCount(), 1);

  // Two changed entries share one write, taking the count from 1 to 2. The marker disappears
  // because a write replaces the whole file with the entries held in memory.
  prefs.SetString("k", "w");
  prefs.SetString("k2", "x");
  prefs.Flush();
  EXPECT_EQ(prefs.FileWriteCount(), 2);
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(File())), nlohmann::json({{"k", "w"}, {"k2", "x"}}));
}

TEST_F(FilePrefsTest, FailedWriteKeepsChangesDirtyAndRetriesAtTheNextFlush) {
  FilePrefs prefs(folder);
  prefs.SetString("k", "v");
  // Without its folder the file cannot be created, so each flush from here fails until the folder
  // is back.
  std::filesystem::remove_all(folder);

  prefs.Flush();
  // The second failing flush is what shows that the error is not logged again.
  prefs.Flush();
  EXPECT_TRUE(prefs.Dirty());
  EXPECT_EQ(prefs.GetString("k"), "v");
  EXPECT_EQ(prefs.FileWriteCount(), 0);
  const auto errors = LinesAt(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << "a lasting failure logs once, not every frame";
  EXPECT_EQ(errors[0].category, "prefs");
  EXPECT_NE(errors[0].text.find(folder.string()), std::string::npos) << errors[0].text;

  // Nothing is set again after this, so the value saved next is the one kept from the failed
  // attempts.
  std::filesystem::create_directory(folder);
  prefs.Flush();
  EXPECT_FALSE(prefs.Dirty());
  EXPECT_EQ(FilePrefs(folder).GetString("k"), "v");
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(File())));
}

TEST_F(FilePrefsTest, StaleTemporaryFileIsIgnoredAndRemoved) {
  WriteBytes(File(), R"({"k":"saved"})");
  // This is what a process stopped in the middle of a save leaves behind: the real file is whole
  // and the temporary one is cut short.
  WriteBytes(AtomicFile::TempPathFor(File()), R"({"k":"half wri)");
  FilePrefs prefs(folder);
  EXPECT_EQ(prefs.GetString("k"), "saved");
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(File())));
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(FilePrefsTest, TextThatIsNotUtf8IsSavedWithReplacementCharactersNotLost) {
  {
    // One bad entry must not cost the good one, since both are saved in the same file.
    FilePrefs prefs(folder);
    prefs.SetString("good", "kept");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xff escape.
    prefs.SetString("bad",
                    "a\xff"
                    "b");
  }
  EXPECT_EQ(LinesAt(LogLevel::Warning).size(), 1u);
  FilePrefs reopened(folder);
  EXPECT_EQ(reopened.GetString("good"), "kept");
  // The single invalid byte ff becomes the three bytes ef bf bd, which are U+FFFD in UTF-8.
  EXPECT_EQ(reopened.GetString("bad"),
            "a\xef\xbf\xbd"
            "b");
  EXPECT_TRUE(AsideFiles().empty());
}

// A damaged file is moved aside byte for byte, named in a warning, and the store starts empty.
struct DamagedCase {
  const char* name;
  std::string bytes;
  // Text that the warning must contain, so that the log tells the kinds of damage apart.
  const char* reason;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedFilePrefsTest : public PrefsTestFolder,
                             public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFilePrefsTest, IsSetAsideLoggedAndTheStoreStartsEmpty) {
  const DamagedCase& c = GetParam();
  WriteBytes(File(), c.bytes);

  // Constructing the store does all the work checked next: it reads the file, rejects it, moves it
  // and logs.
  FilePrefs prefs(folder);
  EXPECT_FALSE(prefs.HasKey("Music"));
  EXPECT_FALSE(prefs.HasKey("SaveData"));
  // An emptied store has nothing to save, so it must not write a fresh file before an entry is
  // set.
  EXPECT_FALSE(prefs.Dirty());
  EXPECT_FALSE(std::filesystem::exists(File()));

  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(aside[0], prefs.AsidePath());
  EXPECT_TRUE(IsAsideName(aside[0].filename().string())) << aside[0];
  EXPECT_EQ(ReadBytes(aside[0]), c.bytes);

  const auto warnings = LinesAt(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].category, "prefs");
  EXPECT_NE(warnings[0].text.find(File().string()), std::string::npos) << warnings[0].text;
  EXPECT_NE(warnings[0].text.find(c.reason), std::string::npos) << warnings[0].text;

  prefs.SetString("SaveData", "fresh");
  prefs.Flush();
  EXPECT_EQ(FilePrefs(folder).GetString("SaveData"), "fresh");
  // Saving again goes to the normal path and leaves the rescued copy alone.
  EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
}

// The first case passes its length of 18 so the bytes after the embedded nul are kept. In the last
// one, c3 announces a two-byte character but 28 cannot continue it. The number and object cases
// show that one wrongly typed value condemns the whole file.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFilePrefsTest,
    ::testing::Values(
        DamagedCase{"GarbageBytes", std::string("\x89PNG\r\n\x1a\n\0\xff garbage", 18), "not JSON"},
        DamagedCase{"JsonArray", R"(["SaveData", "x"])", "not a JSON object but array"},
        DamagedCase{"NumberValue", R"({"Music":"on","Sound":1})", "entry \"Sound\" holds number"},
        DamagedCase{"EmptyFile", "", "empty"},
        DamagedCase{"CutShort", R"({"SaveData":"{\"s\":\"Cont)", "not JSON"},
        DamagedCase{"NestedObject", R"({"Music":{"on":true}})", "entry \"Music\" holds object"},
        DamagedCase{"InvalidUtf8", "{\"Music\":\"\xc3\x28\"}", "not JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that could not be read says nothing about its content: it stays where it is, byte for
// byte, the store plays on in memory and never writes over it.
struct UnreadableCase {
  const char* name;
  AtomicFile::Step step;  // the step that fails, with err; ignored for a folder in the way
  // The errno value the hook reports for that step.
  int err;
  // Puts a real folder at the file's path, so no fault has to be injected.
  bool folderInTheWay;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadableFilePrefsTest : public PrefsTestFolder,
                                public ::testing::WithParamInterface<UnreadableCase> {
 protected:
  void TearDown() override {
    // The hook is shared by the whole process and refers to locals of the test. Clearing it here
    // also covers a test that an ASSERT ended early.
    AtomicFile::SetFaultHook({});
    PrefsTestFolder::TearDown();
  }
};

TEST_P(UnreadableFilePrefsTest, IsLeftInPlaceAndNeverWrittenOver) {
  const UnreadableCase& c = GetParam();
  const std::string saved = R"({"SaveData":"the player's whole progress"})";
  if (c.folderInTheWay) {
    std::filesystem::create_directory(File());
  } else {
    WriteBytes(File(), saved);
    AtomicFile::SetFaultHook([&](AtomicFile::Step step, const std::filesystem::path& path) {
      // Returning 0 lets a step go ahead. The path check limits the fault to the preferences file
      // itself.
      return step == c.step && path == File() ? c.err : 0;
    });
  }
  {
    FilePrefs prefs(folder);
    EXPECT_FALSE(prefs.HasKey("SaveData"));
    EXPECT_TRUE(prefs.Failing());
    EXPECT_NE(prefs.Problem().find("could not be read"), std::string::npos) << prefs.Problem();
    const auto errors = LinesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(File().string()), std::string::npos) << errors[0].text;

    prefs.SetString("SaveData", "a fresh start");
    // Both ways of flushing are tried, as neither may replace a file whose content is unknown.
    prefs.FlushLater();
    prefs.Flush();
    EXPECT_TRUE(prefs.Dirty()) << "nothing may have been written";
    EXPECT_EQ(prefs.FileWriteCount(), 0);
  }
  EXPECT_TRUE(AsideFiles().empty());
  // The hook stayed in place until the store was destroyed, so the destructor's flush met the
  // fault as well. It has to go before the file is opened again below.
  AtomicFile::SetFaultHook({});
  if (c.folderInTheWay) {
    EXPECT_TRUE(std::filesystem::is_directory(File()));
  } else {
    EXPECT_EQ(ReadBytes(File()), saved);
    EXPECT_EQ(FilePrefs(folder).GetString("SaveData"), "the player's whole progress");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFilePrefsTest,
    ::testing::Values(UnreadableCase{"PermissionDenied", AtomicFile::Step::Open, EACCES, false},
                      UnreadableCase{"InputOutputError", AtomicFile::Step::Read, EIO, false},
                      UnreadableCase{"FolderInTheWay", AtomicFile::Step::Open, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilePrefsTest, AStoreThatCouldNotReadSavesAgainOnceTheFileIsGone) {
  WriteBytes(File(), R"({"k":"old"})");
  AtomicFile::SetFaultHook([](AtomicFile::Step step, const std::filesystem::path&) {
    return step == AtomicFile::Step::Open ? EACCES : 0;
  });
  FilePrefs prefs(folder);
  // The fault ends once loading has failed, so the refusal to save below comes from what the store
  // remembers and not from a new error.
  AtomicFile::SetFaultHook({});
  prefs.SetString("k", "new");
  prefs.Flush();
  EXPECT_EQ(ReadBytes(File()), R"({"k":"old"})");
  // With the path free there is nothing left to protect, and the pending change can be written
  // without constructing a new store.
  std::filesystem::rename(File(), folder / "moved-away.json");
  prefs.Flush();
  EXPECT_FALSE(prefs.Dirty());
  EXPECT_FALSE(prefs.Failing());
  EXPECT_EQ(FilePrefs(folder).GetString("k"), "new");
}

TEST_F(FilePrefsTest, AFileTooLargeToBeASaveIsSetAsideUnread) {
  {
    std::ofstream out(File(), std::ios::binary);
    // The start looks like a valid save, so the size is what has to give it away.
    out << R"({"k":")";
  }
  // Sparse, so the test writes almost nothing.
  std::filesystem::resize_file(File(), FilePrefs::MaxFileBytes + 1);
  FilePrefs prefs(folder);
  EXPECT_FALSE(prefs.HasKey("k"));
  EXPECT_FALSE(std::filesystem::exists(File()));
  ASSERT_EQ(AsideFiles().size(), 1u);
  // The size is compared because reading the whole file back would be wasteful. One byte above the
  // limit is the smallest size that is refused.
  EXPECT_EQ(std::filesystem::file_size(AsideFiles()[0]), FilePrefs::MaxFileBytes + 1);
  ASSERT_EQ(LinesAt(LogLevel::Warning).size(), 1u);
  EXPECT_NE(LinesAt(LogLevel::Warning)[0].text.find("more than"), std::string::npos);
  prefs.SetString("k", "fresh");
  prefs.Flush();
  EXPECT_EQ(FilePrefs(folder).GetString("k"), "fresh");
}

TEST_F(FilePrefsTest, LaterDamagedStartsNeverOverwriteAnEarlierAsideFile) {
  const std::string first = "first damaged text";
  const std::string second = R"(["second"])";
  const std::string third = R"({"third":3})";
  // The rounds run so quickly that their time stamps, which go down to seconds, can be equal, and
  // the names must still differ.
  for (const std::string& bytes : {first, second, third}) {
    WriteBytes(File(), bytes);
    FilePrefs prefs(folder);
    EXPECT_FALSE(prefs.AsidePath().empty());
  }
  // A multiset ignores the order of the files but would still reveal a text that was lost or
  // stored twice.
  std::multiset<std::string> kept;
  for (const auto& path : AsideFiles()) kept.insert(ReadBytes(path));
  EXPECT_EQ(kept, (std::multiset<std::string>{first, second, third}));
  EXPECT_EQ(LinesAt(LogLevel::Warning).size(), 3u);
}

}  // namespace
}  // namespace bv
