/*
 * Reads whole files into memory, and replaces them by filling a temporary file, syncing it and
 * moving it over the target. The steps named in Step pass through Run, which first asks an
 * installed hook for an errno, so an injected failure takes the same branches as a real one.
 * Replace gets its descriptor from CreateTemporary and removes the temporary file if a later step
 * up to the rename fails. The hook is the only state kept between calls, and it sits behind a
 * mutex because file work may run on several threads.
 */
#include "platform/prefs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/engine/Log.h"

namespace bv {

namespace {
std::string Reason(const std::string& what, const std::filesystem::path& path, int err) {
  return what + " " + path.string() + ": " + std::strerror(err);
}

std::mutex& HookMutex() {
  static std::mutex m;
  return m;
}
AtomicFile::FaultHook& Hook() {
  static AtomicFile::FaultHook hook;
  return hook;
}

// The errno a test wants this step to fail with, or 0.
int Injected(AtomicFile::Step step, const std::filesystem::path& path) {
  // The hook is copied under the lock and called after the lock is released, so a hook may itself
  // call SetFaultHook without deadlocking.
  AtomicFile::FaultHook hook;
  {
    std::lock_guard<std::mutex> lock(HookMutex());
    hook = Hook();
  }
  return hook ? hook(step, path) : 0;
}

// Runs the system call, or fails like it with the errno a test injected.
template <class Call>
auto Run(AtomicFile::Step step, const std::filesystem::path& path, Call call) {
  if (int err = Injected(step, path); err != 0) {
    errno = err;
    // The cast gives -1 the type the real call returns, int for open and ssize_t for read, so
    // callers test both outcomes alike.
    return decltype(call())(-1);
  }
  return call();
}

bool WriteAllBytes(int fd, const std::string& bytes) {
  // A write may take only part of the bytes: if the first of 10 takes 4, done is 4 and the next
  // call offers the remaining 6.
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so one is supplied here; otherwise the caller would
      // report a stale reason.
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename is only durable once the folder entry itself reaches the disk.
void SyncFolder(const std::filesystem::path& folder) {
  const std::string name = folder.empty() ? std::string(".") : folder.string();
  int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failure is only logged because the rename has already happened and the new bytes are in place
  // under the target name.
  if (fd < 0 || ::fsync(fd) != 0) {
    BV_LOG(Warning, "prefs", "cannot sync folder " << name << ": " << std::strerror(errno));
  }
  if (fd >= 0) ::close(fd);
}

// The usual temporary file, or a uniquely named one when something that is not our file
// (a folder, say) sits at the usual name: such a thing must not block saving for good.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temp, int& err) {
  temp = AtomicFile::TempPathFor(path);
  int fd = Run(AtomicFile::Step::Create, temp, [&] {
    // O_TRUNC drops the bytes of a leftover file, and O_NOFOLLOW refuses a symbolic link here
    // instead of truncating whatever it points to.
    return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  });
  err = errno;
  if (fd >= 0) return fd;
  // These errors come from the folder or the disk, not from what occupies the name, so a second
  // name would not help.
  if (err == ENOENT || err == ENOSPC || err == EROFS || err == EDQUOT) return -1;
  // mkostemp overwrites the six X characters in place, so this string holds the real name
  // afterwards.
  std::string unique = temp.string() + "-XXXXXX";
  fd = Run(AtomicFile::Step::Create, unique, [&] { return ::mkostemp(unique.data(), O_CLOEXEC); });
  if (fd < 0) {
    err = errno;
    return -1;
  }
  temp = unique;
  return fd;
}
}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& path) {
  return std::filesystem::path(path.string() + ".tmp");
}

void AtomicFile::SetFaultHook(FaultHook hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  Hook() = std::move(hook);
}

void AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path usual = TempPathFor(path);
  // symlink_status looks at a link itself, so a link is removed rather than followed. A folder is
  // left alone; CreateTemporary works around it.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(usual, ec))) {
    std::filesystem::remove(usual, ec);
  }
  const std::string prefix = usual.filename().string() + "-";
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    // Only the names mkostemp can produce match: for preferences.json the prefix has 21
    // characters, so the full name must have 27.
    if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0 &&
        entry.is_regular_file(ec)) {
      std::filesystem::remove(entry.path(), ec);
    }
  }
}

AtomicFile::ReadResult AtomicFile::ReadAll(const std::filesystem::path& path, std::string& bytes,
                                           std::string& error, std::size_t maxBytes) {
  bytes.clear();
  int fd = Run(Step::Open, path, [&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    error = Reason("cannot open", path, errno);
    return ReadResult::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = Reason("cannot examine", path, errno);
    ::close(fd);
    return ReadResult::Failed;
  }
  // Only a regular file's size is checked up front; for anything else the check inside the read
  // loop enforces the limit.
  if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > maxBytes) {
    error = path.string() + " holds " + std::to_string(info.st_size) + " bytes, more than the " +
            std::to_string(maxBytes) + " a preferences file may";
    ::close(fd);
    return ReadResult::TooLarge;
  }
  if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = Run(Step::Read, path, [&] { return ::read(fd, buffer, sizeof buffer); });
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Reason("cannot read", path, errno);
      ::close(fd);
      bytes.clear();
      return ReadResult::Failed;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // Checked after each append, so bytes exceeds maxBytes by at most one buffer, 65536 bytes,
    // before it is dropped.
    if (bytes.size() > maxBytes) {
      // It grew while we read it.
      error = path.string() + " holds more than the " + std::to_string(maxBytes) +
              " bytes a preferences file may";
      ::close(fd);
      bytes.clear();
      return ReadResult::TooLarge;
    }
  }
  ::close(fd);
  return ReadResult::Ok;
}

bool AtomicFile::Replace(const std::filesystem::path& path, const std::string& bytes,
                         std::string& error) {
  std::filesystem::path temp;
  int err = 0;
  int fd = CreateTemporary(path, temp, err);
  if (fd < 0) {
    error = Reason("cannot create", temp, err);
    return false;
  }
  // The sync runs only after every byte is written, and must precede the rename: otherwise a power
  // cut could leave the new name pointing at incomplete data.
  bool ok = Run(Step::Write, temp, [&] { return WriteAllBytes(fd, bytes) ? 0 : -1; }) == 0 &&
            Run(Step::Sync, temp, [&] { return ::fsync(fd); }) == 0;
  // Saved before close, which may change errno. A close error counts only when write and sync
  // succeeded, so the first failure keeps its reason.
  err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    error = Reason("cannot write", temp, err);
    ::unlink(temp.c_str());
    return false;
  }
  if (Run(Step::Rename, path, [&] { return std::rename(temp.c_str(), path.c_str()); }) != 0) {
    error = Reason("cannot rename " + temp.string() + " to", path, errno);
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

}  // namespace bv
