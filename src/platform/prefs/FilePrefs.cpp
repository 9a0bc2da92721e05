/*
 * Loads a JSON object into a map at construction, answers lookups from that map and writes it back
 * as numbered snapshots. Each change raises generation; a flush serialises the entries on the
 * calling thread and passes the bytes with their version to Write, directly or through the single
 * pending slot that WriterLoop empties. Write records the outcome in savedGeneration or
 * failedGeneration. The entries, generation and readError are used without a lock, so the public
 * methods belong to one thread and the writer sees only snapshots. Where both locks are held,
 * writeMutex is taken before mutex.
 */
#include "platform/prefs/FilePrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/prefs/AtomicFile.h"

namespace bv {

namespace {
std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Like rename, but fails with EEXIST instead of replacing an existing target.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without no-replace renames: check first; nobody else writes here.
  std::error_code ec;
  // symlink_status also counts a dangling link as an occupant, which a plain rename would replace.
  if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}
}  // namespace

FilePrefs::FilePrefs(const std::filesystem::path& folder) : filePath(folder / FileName) {
  // A file-size limit must fail the write with EFBIG, which the store reports, instead of
  // killing the game with the session unsaved.
  std::signal(SIGXFSZ, SIG_IGN);
  // A temporary file left by a write that was cut short never holds anything the real file
  // lacks, since the real one is only replaced once the temporary one is complete.
  AtomicFile::RemoveStaleTemporaries(filePath);
  Load();
}

FilePrefs::~FilePrefs() {
  Flush();
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the mutex so the writer cannot check its condition, miss the change and then sleep
    // through the notification, which would hang the join.
    stopping = true;
  }
  wake.notify_all();
  if (writer.joinable()) writer.join();
}

bool FilePrefs::HasKey(const std::string& key) const { return entries.count(key) != 0; }

std::string FilePrefs::GetString(const std::string& key) const {
  auto it = entries.find(key);
  return it == entries.end() ? std::string() : it->second;
}

void FilePrefs::SetString(const std::string& key, const std::string& value) {
  // try_emplace leaves an existing entry untouched, so the old text can be compared. A new key
  // counts as a change even when its text is empty.
  auto [it, added] = entries.try_emplace(key, value);
  if (!added) {
    if (it->second == value) return;
    it->second = value;
  }
  ++generation;
}

bool FilePrefs::Dirty() const {
  std::lock_guard<std::mutex> lock(mutex);
  return generation != savedGeneration;
}

bool FilePrefs::Failing() const {
  std::lock_guard<std::mutex> lock(mutex);
  return failedGeneration != 0 || !readError.empty();
}

int FilePrefs::FileWriteCount() const {
  std::lock_guard<std::mutex> lock(mutex);
  return fileWriteCount;
}

namespace {
// "cannot open /a/b: Permission denied" -> "Permission denied".
std::string Cause(const std::string& error) {
  // The last separator is used because a path may contain one too: "cannot open /a: b: Permission
  // denied" still gives "Permission denied".
  size_t colon = error.rfind(": ");
  return colon == std::string::npos ? error : error.substr(colon + 2);
}
}  // namespace

std::string FilePrefs::Problem() const {
  if (!readError.empty()) {
    return "Your save file could not be read (" + Cause(readError) +
           "). Playing on without saving.";
  }
  std::lock_guard<std::mutex> lock(mutex);
  if (failedGeneration == 0) return {};
  return "Progress is not being saved (" + Cause(writeError) + "). Retrying...";
}

bool FilePrefs::MayWrite() {
  if (readError.empty()) return true;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(filePath, ec))) return false;
  BV_LOG(Info, "prefs", filePath.string() << " is gone; saving preferences there again");
  readError.clear();
  return true;
}

void FilePrefs::Flush() {
  if (Dirty() && MayWrite()) {
    const uint64_t version = generation;
    std::string bytes = Serialise();
    {
      std::lock_guard<std::mutex> lock(mutex);
      // The snapshot taken above covers anything still waiting, so the slot is emptied to spare
      // the writer a needless write. One already being written is waited for in Write.
      if (pendingGeneration <= version) {
        pendingGeneration = 0;
        pendingBytes.clear();
      }
      queuedGeneration = version;
    }
    Write(bytes, version);
  }
  Report();
}

void FilePrefs::FlushLater() {
  Report();
  if (!Dirty() || !MayWrite()) return;
  {
    // Already on its way, unless that very version failed and is due another try.
    std::lock_guard<std::mutex> lock(mutex);
    if (queuedGeneration == generation && failedGeneration != generation) return;
  }
  // Serialised before taking the lock, so the writer is not held up; only this thread changes the
  // entries.
  std::string bytes = Serialise();
  {
    std::lock_guard<std::mutex> lock(mutex);
    // There is one slot, not a queue: if version 5 waits while 4 is being written and 7 arrives, 5
    // never reaches the disk.
    pendingBytes = std::move(bytes);
    pendingGeneration = generation;
    queuedGeneration = generation;
    if (!writer.joinable()) writer = std::thread([this] { WriterLoop(); });
  }
  wake.notify_one();
}

void FilePrefs::Write(const std::string& bytes, uint64_t version) {
  std::lock_guard<std::mutex> one(writeMutex);
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Checked only once writeMutex is held. If the writer took version 5 but Flush got here first
    // with 6, the writer finds 6 >= 5 and leaves the newer file alone.
    if (savedGeneration >= version) return;
  }
  std::string error;
  // mutex is not held during the disk work, so Dirty, Problem and FlushLater do not wait for it.
  const bool ok = AtomicFile::Replace(filePath, bytes, error);
  std::lock_guard<std::mutex> lock(mutex);
  if (ok) {
    savedGeneration = version;
    failedGeneration = 0;
    writeError.clear();
    ++fileWriteCount;
  } else {
    // savedGeneration stays behind, which keeps the store dirty for another try. A version written
    // is at least 1, so 0 is free to mean no failure.
    failedGeneration = version;
    writeError = error;
  }
}

void FilePrefs::WriterLoop() {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return stopping || pendingGeneration != 0; });
    // Reached with an empty slot only when stopping, so a snapshot queued before shutdown is still
    // handled first.
    if (pendingGeneration == 0) return;
    std::string bytes = std::move(pendingBytes);
    const uint64_t version = pendingGeneration;
    pendingGeneration = 0;
    lock.unlock();
    Write(bytes, version);
    lock.lock();
  }
}

void FilePrefs::Report() {
  bool failing;
  std::string error;
  {
    std::lock_guard<std::mutex> lock(mutex);
    failing = failedGeneration != 0;
    error = writeError;
  }
  // Logs only when the state flips: three failed writes and then a success, each followed by a
  // report, give one error and one info line. A failure on the writer thread is logged by the next
  // flush call.
  if (failing && !reportedFailing) {
    BV_LOG(Error, "prefs",
           "cannot save preferences: " << error << "; keeping them in memory to try again");
  } else if (!failing && reportedFailing) {
    BV_LOG(Info, "prefs", "saved preferences to " << filePath.string() << " again");
  }
  reportedFailing = failing;
}

void FilePrefs::Load() {
  std::string bytes;
  std::string error;
  switch (AtomicFile::ReadAll(filePath, bytes, error, MaxFileBytes)) {
    case AtomicFile::ReadResult::Missing:
      BV_LOG(Debug, "prefs", "no " << filePath.string() << " yet: starting with no preferences");
      return;
    case AtomicFile::ReadResult::Failed:
      // Nothing was read, so nothing says the file is bad: it may be the player's whole
      // progress behind a passing fault. Leave it be and never write over it.
      readError = error;
      BV_LOG(Error, "prefs",
             error << "; leaving the file as it is and not saving over it this run");
      return;
    case AtomicFile::ReadResult::TooLarge:
      SetAside(error);
      return;
    case AtomicFile::ReadResult::Ok:
      break;
  }
  const std::string reason = Parse(bytes);
  if (!reason.empty()) {
    // Parse fills entries as it goes, so a failure midway leaves some behind: {"a":"x","b":1}
    // stores a before b is rejected.
    entries.clear();
    SetAside(reason);
  }
}

std::string FilePrefs::Parse(const std::string& bytes) {
  if (bytes.empty()) return "the file is empty";
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::exception& e) {
    return std::string("not JSON (") + e.what() + ")";
  }
  if (!doc.is_object()) return std::string("not a JSON object but ") + doc.type_name();
  for (auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      return "entry \"" + key + "\" holds " + value.type_name() + " instead of text";
    }
    entries[key] = value.get_ref<const std::string&>();
  }
  return {};
}

void FilePrefs::SetAside(const std::string& reason) {
  const std::string base = filePath.string() + ".damaged-" + UtcStamp();
  // Starting at EEXIST enters the loop, which goes on only while the name is taken: first the bare
  // stamp, then -1 up to -999. Any other error ends it at once.
  int err = EEXIST;
  std::filesystem::path target;
  for (int n = 0; n < 1000 && err == EEXIST; ++n) {
    target = n == 0 ? base : base + "-" + std::to_string(n);
    err = RenameNoReplace(filePath, target);
  }
  if (err != 0) {
    BV_LOG(Error, "prefs",
           "preferences file " << filePath.string() << " is damaged (" << reason
                               << ") and cannot be set aside: " << std::strerror(err)
                               << "; starting with no preferences, the next save replaces it");
    // readError stays empty on this path, so MayWrite lets the next flush replace the damaged
    // file.
    return;
  }
  asidePath = target;
  BV_LOG(Warning, "prefs",
         "preferences file " << filePath.string() << " is damaged (" << reason << "); moved to "
                             << asidePath.string() << " and starting with no preferences");
}

std::string FilePrefs::Serialise() const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : entries) doc[key] = value;
  // dump throws on text that is not valid UTF-8. The fallback alters only the written copy; the
  // entries in memory keep their bytes.
  try {
    return doc.dump(1) + "\n";
  } catch (const nlohmann::json::exception&) {
    // JSON holds only Unicode text; bytes that are not UTF-8 cannot go into the file as they are.
    BV_LOG(Warning, "prefs", "some preferences are not UTF-8 text; saving them with U+FFFD");
    return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  }
}

}  // namespace bv
