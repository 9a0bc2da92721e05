/*
 * Pins down the exact text in which the game's saved values are stored and how that text is read
 * back. Three dictionaries, for strings, ints and floats, become the members s, i and f of one
 * JSON object under "SaveData", with "&" between key and value and "|" between pairs. The store is
 * static, so the fixture gives each test an in-memory preferences store, captures the log and
 * empties the dictionaries before and after. Tests either write through the setters and compare
 * the text, or plant a text and load it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Data_LoaderController.h"
#include "platform/engine/Log.h"
#include "platform/prefs/MemoryPrefs.h"

namespace {

using Store = Data_LoaderController;

// A store without values still has all three members, each as an empty text.
const std::string kEmptyStore = R"({"s":"","i":"","f":""})";

// A fresh preferences store and empty dictionaries per test, with the log captured.
class Data_LoaderControllerTest : public ::testing::Test {
 protected:
  struct Line {
    bv::LogLevel level;
    std::string category;
    std::string text;
  };

  // Install and SetSink return what was active before, and TearDown puts it back. That is
  // required, because the global store would otherwise keep pointing at the prefs member, and the
  // log would call a lambda holding this, after the fixture is gone.
  void SetUp() override {
    previousPrefs = bv::PrefsStore::Install(&prefs);
    previousSink = bv::Log::SetSink(
        [this](bv::LogLevel level, const std::string& category, const std::string& text) {
          lines.push_back({level, category, text});
        });
    Store::Reset();
  }
  void TearDown() override {
    Store::Reset();
    bv::Log::SetSink(previousSink);
    bv::PrefsStore::Install(previousPrefs);
  }

  // What a new process sees: empty memory, then the load from the preferences store.
  void Reload() {
    Store::Reset();
    Store::LoadData();
  }
  std::string Stored() const { return prefs.GetString("SaveData"); }
  // Picks the warnings of the "save" category from everything logged since SetUp. The list keeps
  // growing within a test, so counts after several loads are totals.
  std::vector<std::string> SaveWarnings() const {
    std::vector<std::string> out;
    for (const Line& line : lines) {
      if (line.level == bv::LogLevel::Warning && line.category == "save") out.push_back(line.text);
    }
    return out;
  }

  bv::MemoryPrefs prefs;
  std::vector<Line> lines;

 private:
  bv::PrefsStore* previousPrefs = nullptr;
  bv::Log::Sink previousSink;
};

TEST_F(Data_LoaderControllerTest, FirstStartReadsDefaultsAndWritesAnEmptyStore) {
  Store::Init();
  // Init itself writes the empty store when there is no entry yet. This first write is included in
  // the write counts below.
  EXPECT_EQ(Stored(), kEmptyStore);
  EXPECT_FALSE(Store::HasKey("money"));
  EXPECT_EQ(Store::GetInt("money"), 0);
  EXPECT_EQ(Store::GetFloat("money"), 0.0f);
  EXPECT_EQ(Store::GetString("money"), "");
  EXPECT_FALSE(Store::GetBool("money"));
  EXPECT_TRUE(SaveWarnings().empty());
}

TEST_F(Data_LoaderControllerTest, SettingsDefaultsGiveTheExactStoredText) {
  Store::Init();
  Store::SetString("ControllSetting", "joistick");
  Store::SetInt("SoundEnable", 1);
  Store::SetInt("MusicEnable", 1);
  Store::SetInt("AimEnable", 1);
  EXPECT_EQ(
      Stored(),
      R"({"s":"ControllSetting&joistick","i":"SoundEnable&1|MusicEnable&1|AimEnable&1","f":""})");
}

TEST_F(Data_LoaderControllerTest, EverySetterWritesTheWholeStoreAndGettersAndLoadsDoNot) {
  Store::Init();
  Store::SetInt("a", 1);
  Store::SetFloat("b", 2.0f);
  Store::SetString("c", "x");
  Store::SetBool("d", true);
  // One write by Init and four by the setters make 5. The getters, HasKey and the reload must
  // leave that number as it is.
  EXPECT_EQ(prefs.WriteCount(), 5);  // the first-start store plus one per setter
  // A bool has no member of its own: it is kept among the ints as 1 or 0.
  EXPECT_EQ(Stored(), R"({"s":"c&x","i":"a&1|d&1","f":"b&2"})");

  Store::GetInt("a");
  Store::HasKey("zz");
  Reload();
  EXPECT_EQ(prefs.WriteCount(), 5);
}

TEST_F(Data_LoaderControllerTest, MissingEntryIsWrittenFromMemoryBeforeLoading) {
  Store::SetInt("money", 300);
  // Removes the entry while memory still holds the value. The load must then save memory first and
  // read that back; clearing memory before reading would lose the 300.
  prefs.Clear();
  Store::LoadData();
  EXPECT_EQ(Store::GetInt("money"), 300);
  EXPECT_EQ(Stored(), R"({"s":"","i":"money&300","f":""})");
}

TEST_F(Data_LoaderControllerTest, ValuesSurviveAReload) {
  Store::Init();
  Store::SetInt("k", -7);
  Store::SetFloat("k", 0.1f);
  Store::SetString("name", "screenSwipe");
  Store::SetInt("big", INT32_MIN);
  EXPECT_EQ(Stored(), R"({"s":"name&screenSwipe","i":"k&-7|big&-2147483648","f":"k&0.1"})");
  Reload();
  EXPECT_EQ(Store::GetInt("k"), -7);
  // Compares the bits, so that even the smallest change from writing 0.1 as text and parsing it
  // again would show.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Store::GetFloat("k")), std::bit_cast<std::uint32_t>(0.1f));
  EXPECT_EQ(Store::GetString("name"), "screenSwipe");
  EXPECT_EQ(Store::GetInt("big"), INT32_MIN);
}

TEST_F(Data_LoaderControllerTest, TextNeedingJsonEscapesRoundTrips) {
  const std::string odd = "say \"hi\"\\ tab\t nl\n bell\x07 caf\xC3\xA9";
  Store::Init();
  Store::SetString("k", odd);
  EXPECT_EQ(Stored(),
            "{\"s\":\"k&say \\\"hi\\\"\\\\ tab\\t nl\\n bell\\u0007 "
            "caf\xC3\xA9\",\"i\":\"\",\"f\":\"\"}");
  Reload();
  EXPECT_EQ(Store::GetString("k"), odd);
  EXPECT_TRUE(SaveWarnings().empty());
}

struct FloatForm {
  const char* name;
  float value;
  const char* text;
  float readBack;  // the float the written text denotes
};

class FloatFormTest : public Data_LoaderControllerTest,
                      public ::testing::WithParamInterface<FloatForm> {};

TEST_P(FloatFormTest, WritesTheGeneralFormAndReadsBackWhatItWrote) {
  const FloatForm& form = GetParam();
  Store::Init();
  Store::SetFloat("k", form.value);
  EXPECT_EQ(Stored(), std::string(R"({"s":"","i":"","f":"k&)") + form.text + "\"}");
  Reload();
  // A plain comparison treats -0 and 0 as equal; the bits tell them apart.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Store::GetFloat("k")),
            std::bit_cast<std::uint32_t>(form.readBack));
  EXPECT_TRUE(SaveWarnings().empty());
}

// The text has at most seven significant digits, so 1234567.8 is stored as 1234568 and a third
// comes back as a slightly different float. This is why readBack is listed apart from value. From
// 1E+07 upward and below 0.0001 the exponent form is used, with at least two digits in the
// exponent.
INSTANTIATE_TEST_SUITE_P(
    Forms, FloatFormTest,
    ::testing::Values(FloatForm{"Whole", 1000.0f, "1000", 1000.0f},
                      FloatForm{"Half", 0.5f, "0.5", 0.5f},
                      FloatForm{"SmallTurnsToExponent", 0.00001f, "1E-05", 1E-05f},
                      FloatForm{"SmallestFixed", 0.0001f, "0.0001", 0.0001f},
                      FloatForm{"RoundedToSevenDigits", 1234567.8f, "1234568", 1234568.0f},
                      FloatForm{"SevenDigitFraction", 1.0f / 3.0f, "0.3333333", 0.3333333f},
                      FloatForm{"TenMillionTurnsToExponent", 1.0e7f, "1E+07", 1.0e7f},
                      FloatForm{"Negative", -2.75f, "-2.75", -2.75f},
                      FloatForm{"NegativeZero", -0.0f, "-0", -0.0f},
                      FloatForm{"LargeExponent", 3.4028235e38f, "3.402823E+38", 3.402823E+38f},
                      FloatForm{"Subnormal", 1.0e-40f, "9.999946E-41", 9.999946E-41f}),
    [](const ::testing::TestParamInfo<FloatForm>& info) { return std::string(info.param.name); });

TEST_F(Data_LoaderControllerTest, ResettingAKeyKeepsItsPlaceAndNewKeysGoLast) {
  Store::Init();
  Store::SetInt("a", 1);
  Store::SetInt("b", 2);
  Store::SetInt("c", 3);
  // Setting a again replaces 1 with 9 in place and does not move the key behind c. Only the new
  // key d goes to the end.
  Store::SetInt("a", 9);
  Store::SetInt("d", 4);
  EXPECT_EQ(Stored(), R"({"s":"","i":"a&9|b&2|c&3|d&4","f":""})");
  Reload();  // the loaded order is the stored one
  Store::SetInt("b", 5);
  EXPECT_EQ(Stored(), R"({"s":"","i":"a&9|b&5|c&3|d&4","f":""})");
}

TEST_F(Data_LoaderControllerTest, TheThreeDictionariesAreSeparateNameSpaces) {
  Store::Init();
  Store::SetInt("k", 5);
  EXPECT_TRUE(Store::HasKey("k"));
  // The key exists among the ints, yet the other two dictionaries answer with their defaults.
  // Three values can therefore share one name without overwriting each other.
  EXPECT_EQ(Store::GetFloat("k"), 0.0f);
  EXPECT_EQ(Store::GetString("k"), "");

  Store::SetFloat("k", 1.5f);
  Store::SetString("k", "t");
  EXPECT_EQ(Store::GetInt("k"), 5);
  EXPECT_EQ(Store::GetFloat("k"), 1.5f);
  EXPECT_EQ(Stored(), R"({"s":"k&t","i":"k&5","f":"k&1.5"})");
}

TEST_F(Data_LoaderControllerTest, GetBoolIsTrueOnlyForExactlyOne) {
  Store::Init();
  Store::SetBool("t", true);
  Store::SetBool("f", false);
  Store::SetInt("two", 2);
  Store::SetInt("minus", -1);
  EXPECT_EQ(Store::GetInt("t"), 1);
  EXPECT_EQ(Store::GetInt("f"), 0);
  EXPECT_TRUE(Store::GetBool("t"));
  EXPECT_FALSE(Store::GetBool("f"));
  // GetBool compares with 1 and does not test for nonzero, so 2 and -1 count as false.
  EXPECT_FALSE(Store::GetBool("two"));
  EXPECT_FALSE(Store::GetBool("minus"));
  EXPECT_FALSE(Store::GetBool("absent"));
}

struct RefusedWrite {
  const char* name;
  // A plain function pointer is enough, because the lambdas in the table capture nothing.
  void (*write)();
};

class RefusedWriteTest : public Data_LoaderControllerTest,
                         public ::testing::WithParamInterface<RefusedWrite> {};

// A refused write must leave no trace: same text, same number of writes and one warning. Asking
// for "k" also covers the cases with a bad key, since it shows that "k|x" was not cut at the
// separator and stored as "k".
TEST_P(RefusedWriteTest, LeavesMemoryAndStoreUnchangedAndLogs) {
  Store::Init();
  Store::SetString("keep", "me");
  const std::string before = Stored();
  const int writes = prefs.WriteCount();

  GetParam().write();

  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(prefs.WriteCount(), writes);
  EXPECT_EQ(Store::GetString("k"), "");
  EXPECT_FALSE(Store::HasKey("k"));
  EXPECT_EQ(SaveWarnings().size(), 1u);
  Reload();
  EXPECT_EQ(Store::GetString("keep"), "me");
}

// A separator inside a key or value would be taken as structure on the next load. The value "a|b"
// would come back as "a" plus a stray piece "b", and "a&b" would come back as "a".
INSTANTIATE_TEST_SUITE_P(
    Separators, RefusedWriteTest,
    ::testing::Values(RefusedWrite{"TextWithAmpersand", [] { Store::SetString("k", "a&b"); }},
                      RefusedWrite{"TextWithBar", [] { Store::SetString("k", "a|b"); }},
                      RefusedWrite{"StringKeyWithBar", [] { Store::SetString("k|x", "v"); }},
                      RefusedWrite{"IntKeyWithAmpersand", [] { Store::SetInt("k&x", 1); }},
                      RefusedWrite{"FloatKeyWithBar", [] { Store::SetFloat("k|", 1.0f); }},
                      RefusedWrite{"BoolKeyWithAmpersand", [] { Store::SetBool("&k", true); }},
                      // JSON cannot carry it, so storing it would make the whole entry unreadable.
                      RefusedWrite{"TextNotUtf8", [] { Store::SetString("k", "caf\xE9"); }}),
    [](const ::testing::TestParamInfo<RefusedWrite>& info) {
      return std::string(info.param.name);
    });

TEST_F(Data_LoaderControllerTest, AnAmpersandFurtherOnInAPieceIsIgnored) {
  // A piece is split at each "&" and the second part is the value, so "n&3&4" gives 3. The rest is
  // dropped without counting as damage.
  prefs.SetString("SaveData", R"({"s":"k&v&w","i":"n&3&4","f":""})");
  Store::LoadData();
  EXPECT_EQ(Store::GetString("k"), "v");
  EXPECT_EQ(Store::GetInt("n"), 3);
  EXPECT_TRUE(SaveWarnings().empty());
  EXPECT_FALSE(prefs.HasKey("SaveData.damaged-1"));
}

struct DamagedEntry {
  const char* name;
  const char* stored;
  // The whole store after the load and one SetInt("z", 1): what survived and in which order.
  const char* afterNextWrite;
};

class DamagedEntryTest : public Data_LoaderControllerTest,
                         public ::testing::WithParamInterface<DamagedEntry> {};

// Follows a damaged entry through its two stages. The load copies the text aside, warns once and
// takes over the good pieces, but leaves the entry itself as it was. The next setter then rewrites
// the entry from memory, and the copy must survive that.
TEST_P(DamagedEntryTest, KeepsTheTextAsideLogsAndLoadsTheGoodPieces) {
  const DamagedEntry& entry = GetParam();
  // This also writes an entry, which the next line replaces with the damaged text.
  Store::SetInt("fromBefore", 8);  // memory is replaced by what the entry holds
  prefs.SetString("SaveData", entry.stored);

  Store::LoadData();

  EXPECT_EQ(prefs.GetString("SaveData.damaged-1"), entry.stored);
  EXPECT_EQ(Stored(), entry.stored) << "the load itself writes nothing over the entry";
  const auto warnings = SaveWarnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("SaveData.damaged-1"), std::string::npos) << warnings[0];
  EXPECT_FALSE(Store::HasKey("fromBefore"));

  Store::SetInt("z", 1);
  EXPECT_EQ(Stored(), entry.afterNextWrite);
  EXPECT_EQ(prefs.GetString("SaveData.damaged-1"), entry.stored);
}

// Damage is confined as far as possible. Text that is not a JSON object yields nothing, a bad
// member leaves the other members intact, and a bad piece costs just that piece. 2147483648 is one
// above the largest int and is dropped, not clamped. A comma is no decimal point, so "1,5" is
// refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedEntryTest,
    ::testing::Values(
        DamagedEntry{"NotJson", R"({"s":"a&b","i":"n&1)", R"({"s":"","i":"z&1","f":""})"},
        DamagedEntry{"NotAnObject", R"(["a&b"])", R"({"s":"","i":"z&1","f":""})"},
        DamagedEntry{"PieceWithoutAmpersand", R"({"s":"","i":"a&1|broken|b&2","f":"x&0.5"})",
                     R"({"s":"","i":"a&1|b&2|z&1","f":"x&0.5"})"},
        DamagedEntry{"EmptyPiece", R"({"s":"t&v||u&w","i":"","f":""})",
                     R"({"s":"t&v|u&w","i":"z&1","f":""})"},
        DamagedEntry{"NonNumericInt", R"({"s":"","i":"a&1|b&x|c&3|d&","f":""})",
                     R"({"s":"","i":"a&1|c&3|z&1","f":""})"},
        DamagedEntry{"IntOutOfRange", R"({"s":"","i":"a&2147483648|b&2","f":""})",
                     R"({"s":"","i":"b&2|z&1","f":""})"},
        DamagedEntry{"NonNumericFloat", R"({"s":"","i":"","f":"a&0.5|b&half|c&1,5|d&2"})",
                     R"({"s":"","i":"z&1","f":"a&0.5|d&2"})"},
        DamagedEntry{"MemberMissing", R"({"s":"n&v","i":"a&1"})",
                     R"({"s":"n&v","i":"a&1|z&1","f":""})"},
        DamagedEntry{"MemberNotText", R"({"s":"n&v","i":7,"f":"x&2"})",
                     R"({"s":"n&v","i":"z&1","f":"x&2"})"}),
    [](const ::testing::TestParamInfo<DamagedEntry>& info) {
      return std::string(info.param.name);
    });

TEST_F(Data_LoaderControllerTest, EachDamagedTextGetsItsOwnAsideEntryOnce) {
  const std::string first = R"({"s":"","i":"a&x","f":""})";
  const std::string second = "garbage";
  prefs.SetString("SaveData", first);
  Store::LoadData();
  Store::LoadData();  // the map re-runs Init before anything was written
  // The second load finds the same damaged text and does not store another copy of it.
  EXPECT_FALSE(prefs.HasKey("SaveData.damaged-2"));

  prefs.SetString("SaveData", second);
  Store::LoadData();
  EXPECT_EQ(prefs.GetString("SaveData.damaged-1"), first);
  EXPECT_EQ(prefs.GetString("SaveData.damaged-2"), second);
  // Each load of a damaged entry warns, even when no new copy is made: two for the first text and
  // one for the second.
  EXPECT_EQ(SaveWarnings().size(), 3u);

  // This write replaces the damaged entry with good text, so the reload adds no warning and the
  // total stays at 3.
  Store::SetInt("z", 1);
  Reload();
  EXPECT_EQ(Store::GetInt("z"), 1);
  EXPECT_EQ(SaveWarnings().size(), 3u) << "the rewritten entry is healthy";
}

TEST_F(Data_LoaderControllerTest, AcceptsAPlusSignButNotTwoSigns) {
  // One plus sign is accepted in front of a number, so "+5" gives 5. "+-5" is refused and costs
  // just that piece, with a single warning for the load. The exponent form "1e3" is read as 1000.
  prefs.SetString("SaveData", R"({"s":"","i":"a&+5|b&+-5","f":"c&+1.5|d&1e3"})");
  Store::LoadData();
  EXPECT_EQ(Store::GetInt("a"), 5);
  EXPECT_FALSE(Store::HasKey("b"));
  EXPECT_EQ(Store::GetFloat("c"), 1.5f);
  EXPECT_EQ(Store::GetFloat("d"), 1000.0f);
  EXPECT_EQ(SaveWarnings().size(), 1u);
}

}  // namespace
