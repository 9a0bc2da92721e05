#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/prefs/PrefsStore.h"

namespace bv {

// Preferences in <folder>/preferences.json: one JSON object mapping entry name to text.
// Changes stay in memory until a flush, which replaces the file atomically and only when
// something changed; FlushLater hands the write to a thread of its own so no frame waits for
// the disk, and newer changes replace a write that has not started yet.
//
// A file whose bytes are not such an object (or that is too large to be one) is renamed aside
// to preferences.json.damaged-<UTC time> and the store starts empty. A file that cannot be
// read at all is left exactly where it is: the store starts empty and never writes over it,
// saving again only once that file is gone.
class FilePrefs : public PrefsStore {
 public:
  static constexpr const char* FileName = "preferences.json";
  // Far above any real save (a few kilobytes); a larger file is not loaded into memory.
  static constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;

  // Loads the file; a missing one is a first start.
  explicit FilePrefs(const std::filesystem::path& folder);
  // Flushes, then stops the writing thread.
  ~FilePrefs() override;
  FilePrefs(const FilePrefs&) = delete;
  FilePrefs& operator=(const FilePrefs&) = delete;

  bool HasKey(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
  // Changes memory only; storing the text an entry already has changes nothing.
  void SetString(const std::string& key, const std::string& value) override;
  // Writes the file now when dirty, after any write in progress, and returns once it is on
  // disk or has failed. A failed write is logged and kept dirty for the next flush.
  void Flush() override;
  // Queues the current entries for the writing thread and returns at once.
  void FlushLater() override;

  // Changes not yet known to be on disk.
  bool Dirty() const;
  // The last write failed, or the file could not be read and so is never written over.
  bool Failing() const;
  // What the player should be told about saving; empty while all is well.
  std::string Problem() const;
  const std::filesystem::path& FilePath() const { return filePath; }
  // Where a damaged file was moved when this store opened; empty when none was.
  const std::filesystem::path& AsidePath() const { return asidePath; }
  // Files written since opening.
  int FileWriteCount() const;

 private:
  void Load();
  // Returns the reason the bytes are not a preferences file, or the empty text.
  std::string Parse(const std::string& bytes);
  void SetAside(const std::string& reason);
  std::string Serialise() const;
  // False while an unreadable file is still in place.
  bool MayWrite();
  // Writes one snapshot unless a newer one is already on disk; any thread.
  void Write(const std::string& bytes, uint64_t generation);
  void WriterLoop();
  // Logs changes of the write state; main thread only, so log sinks see one thread.
  void Report();

  std::filesystem::path filePath;
  std::filesystem::path asidePath;
  std::map<std::string, std::string> entries;
  // Main thread: bumped by every change; the entries' version.
  uint64_t generation = 0;
  uint64_t queuedGeneration = 0;
  // Why the file could not be read; empty once nothing stops writing.
  std::string readError;

  mutable std::mutex mutex;  // guards what follows, shared with the writing thread
  std::condition_variable wake;
  std::string pendingBytes;
  uint64_t pendingGeneration = 0;  // 0: nothing queued
  uint64_t savedGeneration = 0;    // the newest version on disk
  uint64_t failedGeneration = 0;   // the version whose write failed last, 0 after a success
  std::string writeError;
  int fileWriteCount = 0;
  bool stopping = false;

  std::mutex writeMutex;  // one file write at a time, whichever thread does it
  std::thread writer;
  // The write state last logged: the last write failed.
  bool reportedFailing = false;
};

}  // namespace bv
