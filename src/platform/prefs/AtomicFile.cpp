#include "platform/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/engine/Log.h"

namespace bv {

namespace {
std::string Reason(const std::string& what, const std::filesystem::path& path, int err) {
  return what + " " + path.string() + ": " + std::strerror(err);
}

// The rename is only durable once the folder entry itself reaches the disk.
void SyncFolder(const std::filesystem::path& folder) {
  const std::string name = folder.empty() ? std::string(".") : folder.string();
  int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    BV_LOG(Warning, "prefs", "cannot sync folder " << name << ": " << std::strerror(errno));
  }
  if (fd >= 0) ::close(fd);
}
}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& path) {
  return std::filesystem::path(path.string() + ".tmp");
}

AtomicFile::ReadResult AtomicFile::ReadAll(const std::filesystem::path& path, std::string& bytes,
                                           std::string& error) {
  bytes.clear();
  std::FILE* f = std::fopen(path.c_str(), "rbe");
  if (f == nullptr) {
    if (errno == ENOENT) return ReadResult::Missing;
    error = Reason("cannot open", path, errno);
    return ReadResult::Failed;
  }
  char buffer[64 * 1024];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) {
    error = Reason("cannot read", path, err);
    return ReadResult::Failed;
  }
  return ReadResult::Ok;
}

bool AtomicFile::Replace(const std::filesystem::path& path, const std::string& bytes,
                         std::string& error) {
  const std::filesystem::path temp = TempPathFor(path);
  std::FILE* f = std::fopen(temp.c_str(), "wbe");
  if (f == nullptr) {
    error = Reason("cannot create", temp, errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
            ::fsync(::fileno(f)) == 0;
  int err = errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    error = Reason("cannot write", temp, err);
    ::unlink(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = Reason("cannot rename " + temp.string() + " to", path, errno);
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

}  // namespace bv
