/*
 * Works out which folder holds the content and keeps that choice for the whole process. The
 * default is computed on first use from the location of the running binary, and Set replaces it
 * later.
 */
#include "platform/engine/AssetRoot.h"

#include <filesystem>
#include <system_error>

#ifndef BV_ASSET_DIR
#define BV_ASSET_DIR "assets"
#endif

namespace fs = std::filesystem;

namespace bv {

namespace {
std::string& Current() {
  static std::string folder = AssetRoot::Default();
  return folder;
}
}  // namespace

const std::string& AssetRoot::Folder() { return Current(); }

void AssetRoot::Set(const std::string& folder) { Current() = folder.empty() ? Default() : folder; }

std::string AssetRoot::ProgramFolder() {
  std::error_code ec;
  // Where this link does not exist the error code is set and the result is empty, which sends
  // Default to the compiled-in folder.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return exe.parent_path().string();
}

std::string AssetRoot::InstalledFolderFor(const std::string& programFolder) {
  // A program folder of /opt/game/bin gives /opt/game/share/brontovale.
  return (fs::path(programFolder) / ".." / "share" / "brontovale").lexically_normal().string();
}

std::string AssetRoot::Default() {
  std::string program = ProgramFolder();
  if (!program.empty()) {
    std::string installed = InstalledFolderFor(program);
    std::error_code ec;
    // The error_code form returns false instead of throwing when the path cannot be examined.
    if (fs::is_directory(fs::path(installed) / "scenes", ec)) return installed;
  }
  return BV_ASSET_DIR;
}

}  // namespace bv
