/*
 * Chooses the data folder from the override or the environment, then makes sure it exists. Locate
 * only computes a path; Open calls it, makes the result absolute and creates the folder, returning
 * an object that holds either a path or an error.
 */
#include "platform/prefs/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/engine/Log.h"

namespace bv {

namespace {
constexpr const char* FolderName = "brontovale";

// A missing lookup function, an unset variable and a variable set to nothing all give the empty
// text, so Locate treats them alike.
std::string Variable(const DataFolder::Environment& environment, const char* name) {
  const char* value = environment ? environment(name) : nullptr;
  return value != nullptr ? std::string(value) : std::string();
}
}  // namespace

const char* DataFolder::SystemEnvironment(const char* name) { return std::getenv(name); }

std::filesystem::path DataFolder::Locate(const std::string& overridePath,
                                         const Environment& environment) {
  if (!overridePath.empty()) return std::filesystem::path(overridePath);
  const std::string xdg = Variable(environment, "XDG_DATA_HOME");
  if (!xdg.empty()) {
    // The base directory rules say a relative value is invalid and must be ignored.
    if (std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / FolderName;
    BV_LOG(Warning, "prefs", "ignoring XDG_DATA_HOME=" << xdg << ": not an absolute path");
  }
  const std::string home = Variable(environment, "HOME");
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / FolderName;
  return {};
}

DataFolder DataFolder::Open(const std::string& overridePath, const Environment& environment) {
  DataFolder folder;
  std::filesystem::path where = Locate(overridePath, environment);
  if (where.empty()) {
    folder.error =
        "cannot tell where to keep the save file: neither XDG_DATA_HOME nor HOME is set "
        "(pass --data-dir DIR)";
    return folder;
  }
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(where, ec);
  // An absolute path keeps naming the same folder if the working directory changes later; if it
  // cannot be worked out, the path stays as given.
  if (!ec) where = absolute;
  std::filesystem::create_directories(where, ec);
  // Success is judged by whether a folder is there now, so one that already existed is accepted
  // too.
  if (!std::filesystem::is_directory(where)) {
    folder.error = "cannot create data folder " + where.string() + ": " +
                   (ec ? ec.message() : std::string("something else is in the way"));
    return folder;
  }
  folder.path = where;
  return folder;
}

}  // namespace bv
