/*
 * Holds an exclusive flock on a file in the data folder for as long as the descriptor stays open.
 * Acquire returns false only when the lock is held elsewhere; other failures return true with
 * Held() false.
 */
#include "platform/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"

namespace bv {

DataFolderLock::~DataFolderLock() { Release(); }

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
  // An flock belongs to one opening of the file, so without this a second Acquire on the same
  // folder would collide with this object's own lock.
  Release();
  const std::filesystem::path path = folder / FileName;
  // Opened without O_TRUNC, since the process id inside belongs to the current holder and is read
  // below when the lock is refused.
  int lockFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (lockFd < 0) {
    BV_LOG(Warning, "prefs",
           "cannot make " << path.string() << " (" << std::strerror(errno)
                          << "); another copy of the game could share this data folder");
    return true;
  }
  while (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    if (err == EWOULDBLOCK) {
      // The holder wrote its process id when it took the lock.
      char text[32] = {};
      const ssize_t n = ::pread(lockFd, text, sizeof text - 1, 0);
      const std::string holder = n > 0 ? std::string(text, static_cast<size_t>(n)) : "";
      error = "the data folder " + folder.string() + " is in use by another running Brontovale" +
              (holder.empty() ? std::string() : " (process " + holder + ")") +
              "; close it first, or give this one its own folder with --data-dir DIR";
      ::close(lockFd);
      return false;
    }
    BV_LOG(Warning, "prefs",
           "cannot lock " << path.string() << " (" << std::strerror(err)
                          << "); another copy of the game could share this data folder");
    ::close(lockFd);
    return true;
  }
  const std::string pid = std::to_string(::getpid());
  // Truncating first matters when ids differ in length: 123 written over 45678 would otherwise
  // read 12378.
  if (::ftruncate(lockFd, 0) != 0 || ::pwrite(lockFd, pid.data(), pid.size(), 0) < 0) {
    BV_LOG(Debug, "prefs", "cannot note the process id in " << path.string());
  }
  fd = lockFd;
  return true;
}

void DataFolderLock::Release() {
  if (fd < 0) return;
  ::close(fd);
  fd = -1;
}

}  // namespace bv
