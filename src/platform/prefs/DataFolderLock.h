#pragma once
#include <filesystem>
#include <string>

namespace bv {

// Keeps a second running game off a data folder: two stores on one preferences file would
// each write their own session over the other's. The lock is an flock on a file in the
// folder, so it goes away with the process however that ends.
class DataFolderLock {
 public:
  static constexpr const char* FileName = "brontovale.lock";

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the folder for this process. False, with a message naming the folder, when another
  // process holds it. A folder where no lock file can be made is used unlocked, with a warning.
  bool Acquire(const std::filesystem::path& folder, std::string& error);
  void Release();
  bool Held() const { return fd >= 0; }

 private:
  int fd = -1;
};

}  // namespace bv
