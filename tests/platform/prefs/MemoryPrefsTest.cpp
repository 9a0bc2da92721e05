/*
 * Checks the store that keeps entries in memory, and the process-wide slot through which code
 * reaches the current store. The first tests use a store directly and look at its entries and
 * counters. The others install stores and follow which one is current, with a built-in fallback
 * taking over whenever none is installed. The slot is shared state, so their fixture empties it
 * first and puts the earlier store back afterwards.
 */
#include <gtest/gtest.h>

#include "platform/prefs/MemoryPrefs.h"

namespace bv {
namespace {

TEST(MemoryPrefsTest, AbsentEntryReadsEmptyAndIsNotAKey) {
  MemoryPrefs prefs;
  EXPECT_FALSE(prefs.HasKey("SaveData"));
  EXPECT_EQ(prefs.GetString("SaveData"), "");
  EXPECT_EQ(prefs.WriteCount(), 0);
}

TEST(MemoryPrefsTest, SetReplacesAndEmptyTextIsStillAKey) {
  MemoryPrefs prefs;
  prefs.SetString("SaveData", "first");
  prefs.SetString("SaveData", "second");
  prefs.SetString("Blank", "");
  EXPECT_EQ(prefs.GetString("SaveData"), "second");
  EXPECT_TRUE(prefs.HasKey("Blank"));
  EXPECT_EQ(prefs.GetString("Blank"), "");
  EXPECT_EQ(prefs.Entries().size(), 2u);
}

TEST(MemoryPrefsTest, CountsEveryWriteAndFlushEvenWhenUnchanged) {
  MemoryPrefs prefs;
  prefs.SetString("k", "v");
  prefs.SetString("k", "v");
  prefs.Flush();
  EXPECT_EQ(prefs.WriteCount(), 2);
  EXPECT_EQ(prefs.FlushCount(), 1);
  // Clearing resets both counters along with the entries.
  prefs.Clear();
  EXPECT_FALSE(prefs.HasKey("k"));
  EXPECT_EQ(prefs.WriteCount(), 0);
  EXPECT_EQ(prefs.FlushCount(), 0);
}

TEST(MemoryPrefsTest, KeysAndValuesKeepArbitraryBytes) {
  MemoryPrefs prefs;
  // The explicit lengths keep the bytes after each nul. Looking up "a" below shows that keys are
  // compared in full and not just up to the nul.
  const std::string key("a\0b", 3);
  const std::string value("\xff\x00|&\"", 5);
  prefs.SetString(key, value);
  EXPECT_EQ(prefs.GetString(key), value);
  EXPECT_FALSE(prefs.HasKey("a"));
}

// The process-wide store: a fallback until something is installed, restored by installing null.
class CurrentPrefsTest : public ::testing::Test {
 protected:
  // Installing null makes the fallback current and hands back whatever was installed before.
  void SetUp() override { saved = PrefsStore::Install(nullptr); }
  void TearDown() override { PrefsStore::Install(saved); }
  PrefsStore* saved = nullptr;
};

TEST_F(CurrentPrefsTest, FallbackStoreWorksAndKeepsItsEntriesAcrossInstalls) {
  PrefsStore& fallback = PrefsStore::Current();
  // The fallback outlives this test, so the key carries the test's name to stay clear of others.
  fallback.SetString("CurrentPrefsTest.fallback", "kept");

  MemoryPrefs mine;
  // The fallback does not count as installed, so null is returned and not its address.
  EXPECT_EQ(PrefsStore::Install(&mine), nullptr);
  EXPECT_EQ(&PrefsStore::Current(), &mine);
  EXPECT_FALSE(PrefsStore::Current().HasKey("CurrentPrefsTest.fallback"));

  EXPECT_EQ(PrefsStore::Install(nullptr), &mine);
  EXPECT_EQ(&PrefsStore::Current(), &fallback);
  EXPECT_EQ(PrefsStore::Current().GetString("CurrentPrefsTest.fallback"), "kept");
}

TEST_F(CurrentPrefsTest, InstallReturnsThePreviouslyInstalledStore) {
  MemoryPrefs first;
  MemoryPrefs second;
  PrefsStore::Install(&first);
  EXPECT_EQ(PrefsStore::Install(&second), &first);
  // A write through the current store must reach the newest one alone.
  PrefsStore::Current().SetString("k", "v");
  EXPECT_EQ(second.GetString("k"), "v");
  EXPECT_FALSE(first.HasKey("k"));
}

TEST_F(CurrentPrefsTest, DestroyedStoreUninstallsItself) {
  PrefsStore& fallback = PrefsStore::Current();
  {
    MemoryPrefs shortLived;
    PrefsStore::Install(&shortLived);
  }
  // Without the uninstall on destruction, the slot would still point at the dead store.
  EXPECT_EQ(&PrefsStore::Current(), &fallback);
  // Null here shows that the slot itself was emptied.
  EXPECT_EQ(PrefsStore::Install(nullptr), nullptr);
}

}  // namespace
}  // namespace bv
