#pragma once
#include <map>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace bv {

// Preferences kept in memory only: the store until a file-backed one is installed, and the
// one tests install. It counts writes and flushes so tests can see how often the game saves.
class MemoryPrefs : public PrefsStore {
 public:
  bool HasKey(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void Flush() override { ++flushCount; }

  // Every SetString call, including ones that store an unchanged value.
  int WriteCount() const { return writeCount; }
  int FlushCount() const { return flushCount; }
  const std::map<std::string, std::string>& Entries() const { return entries; }
  // Forgets every entry and resets the counters.
  void Clear();

 private:
  std::map<std::string, std::string> entries;
  int writeCount = 0;
  int flushCount = 0;
};

}  // namespace bv
