#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace bv {

// Preferences in <folder>/preferences.json: one JSON object mapping entry name to text.
// Changes stay in memory until Flush(), which replaces the file atomically and only when
// something changed. A file that cannot be read as such an object is renamed aside to
// preferences.json.damaged-<UTC time> and the store starts empty.
class FilePrefs : public PrefsStore {
 public:
  static constexpr const char* FileName = "preferences.json";

  // Loads the file; a missing one is a first start.
  explicit FilePrefs(const std::filesystem::path& folder);
  // Flushes.
  ~FilePrefs() override;
  FilePrefs(const FilePrefs&) = delete;
  FilePrefs& operator=(const FilePrefs&) = delete;

  bool HasKey(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
  // Changes memory only; storing the text an entry already has changes nothing.
  void SetString(const std::string& key, const std::string& value) override;
  // Writes the file when dirty. A failed write is logged and kept dirty for the next flush.
  void Flush() override;

  bool Dirty() const { return dirty; }
  const std::filesystem::path& FilePath() const { return filePath; }
  // Where a damaged file was moved when this store opened; empty when none was.
  const std::filesystem::path& AsidePath() const { return asidePath; }
  // Files written since opening.
  int FileWriteCount() const { return fileWriteCount; }

 private:
  void Load();
  // Returns the reason the bytes are not a preferences file, or the empty text.
  std::string Parse(const std::string& bytes);
  void SetAside(const std::string& reason);
  std::string Serialise() const;

  std::filesystem::path filePath;
  std::filesystem::path asidePath;
  std::map<std::string, std::string> entries;
  bool dirty = false;
  // The last write failed: repeats stay quiet so a full disk does not log every frame.
  bool failing = false;
  int fileWriteCount = 0;
};

}  // namespace bv
