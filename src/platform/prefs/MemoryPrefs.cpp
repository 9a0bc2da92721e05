/*
 * Implements the store over a map; GetString uses find rather than indexing, so reading an absent
 * key adds no entry.
 */
#include "platform/prefs/MemoryPrefs.h"

namespace bv {

bool MemoryPrefs::HasKey(const std::string& key) const { return entries.count(key) != 0; }

std::string MemoryPrefs::GetString(const std::string& key) const {
  auto it = entries.find(key);
  return it == entries.end() ? std::string() : it->second;
}

void MemoryPrefs::SetString(const std::string& key, const std::string& value) {
  entries[key] = value;
  ++writeCount;
}

void MemoryPrefs::Clear() {
  entries.clear();
  writeCount = 0;
  flushCount = 0;
}

}  // namespace bv
