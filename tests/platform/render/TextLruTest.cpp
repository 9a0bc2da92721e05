/*
 * Checks a cache that is limited both by its number of entries and by their total cost, and drops
 * the least recently used entry first. The tests use plain ints as values and state the cost with
 * each Insert.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/TextLru.h"

namespace bv {
namespace {

TextKey Key(std::string_view text, int size = 10) { return TextKey{text, size, 0, 0, false, 0}; }

TEST(TextLru, KeysDifferInEveryField) {
  TextLru<int> lru(16, 1000);
  TextKey base = Key("a");
  // Each variant differs from the base in exactly one field, so a field left out of the comparison
  // would give a false hit.
  TextKey variants[] = {Key("b"),
                        Key("a", 11),
                        {"a", 10, 1, 0, false, 0},
                        {"a", 10, 0, 5, false, 0},
                        {"a", 10, 0, 0, true, 0},
                        {"a", 10, 0, 0, false, 2}};
  lru.Insert(base, 1, 1);
  for (const TextKey& k : variants) EXPECT_EQ(lru.Find(k), nullptr);
  std::string copy = "a";  // a different buffer with the same text still hits
  ASSERT_NE(lru.Find(Key(copy)), nullptr);
}

TEST(TextLru, EvictsTheLeastRecentlyUsedPastEitherBound) {
  TextLru<int> lru(3, 100);
  lru.Insert(Key("a"), 1, 10);
  lru.Insert(Key("b"), 2, 10);
  lru.Insert(Key("c"), 3, 10);
  // A successful Find also renews the entry, so lookups change what is evicted next.
  ASSERT_NE(lru.Find(Key("a")), nullptr);  // now b is the oldest
  lru.Insert(Key("d"), 4, 10);
  EXPECT_EQ(lru.Find(Key("b")), nullptr);
  EXPECT_NE(lru.Find(Key("a")), nullptr);
  EXPECT_EQ(lru.Size(), 3u);

  // Dropping c leaves 105, still too much; dropping d as well leaves 95, and a survives.
  lru.Insert(Key("big"), 5, 85);  // cost 10+10+10+85 > 100: the oldest two go
  EXPECT_LE(lru.Cost(), 100u);
  EXPECT_NE(lru.Find(Key("big")), nullptr);
  EXPECT_EQ(lru.Find(Key("c")), nullptr);
}

// The newest entry is never evicted to meet the budget, which keeps the reference returned by
// Insert valid.
TEST(TextLru, AnEntryAboveTheBudgetIsStillKeptAlone) {
  TextLru<int> lru(4, 10);
  lru.Insert(Key("a"), 1, 5);
  int& v = lru.Insert(Key("huge"), 2, 50);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(lru.Size(), 1u);
  EXPECT_NE(lru.Find(Key("huge")), nullptr);
}

// The old cost is taken off before the new one counts, giving 20, not 30.
TEST(TextLru, ReinsertReplacesWithoutGrowing) {
  TextLru<int> lru(4, 100);
  lru.Insert(Key("a"), 1, 10);
  lru.Insert(Key("a"), 2, 20);
  EXPECT_EQ(lru.Size(), 1u);
  EXPECT_EQ(lru.Cost(), 20u);
  EXPECT_EQ(*lru.Find(Key("a")), 2);
}

}  // namespace
}  // namespace bv
