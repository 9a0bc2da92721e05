/*
 * Finds the user's cache folder, makes sure it is private and writes pictures into it. Locate()
 * only works out the path, while WritePng() calls Prepare() itself before touching any file. The
 * picture is encoded into a temporary file, flushed to disk and then renamed, so the final name
 * does not show a half-written picture. Failures come back as false with a reason.
 */
#include "platform/sdk/PrivateFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bv {

namespace {
constexpr const char* kFolderName = "brontovale";

// Reads errno as it stands, so call it before any other call can change it.
std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }
}  // namespace

std::filesystem::path PrivateFolder::Locate(const Environment& environment) {
  auto get = [&](const char* name) {
    // A null environment function, an unset variable and an empty one all end up as an empty
    // string.
    const char* v = environment ? environment(name) : nullptr;
    return v ? std::string(v) : std::string();
  };
  const std::string xdg = get("XDG_CACHE_HOME");
  // The base directory rules say a relative value is to be ignored.
  if (!xdg.empty() && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / kFolderName;
  const std::string home = get("HOME");
  if (!home.empty()) return std::filesystem::path(home) / ".cache" / kFolderName;
  return {};
}

bool PrivateFolder::Prepare(const std::filesystem::path& folder, std::string& error) {
  if (folder.empty()) {
    error = "no cache folder: neither XDG_CACHE_HOME nor HOME is set";
    return false;
  }
  // The error code is not looked at: if the parents could not be made, the mkdir below fails and
  // reports it.
  std::error_code ec;
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
  // An existing entry is no error yet; the checks below decide whether it will do.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = Errno("cannot create " + folder.string());
    return false;
  }
  struct stat st {};
  // lstat looks at the entry itself, so a link to a folder fails the S_ISDIR test.
  if (::lstat(folder.c_str(), &st) != 0) {
    error = Errno("cannot look at " + folder.string());
    return false;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    error = folder.string() + " is not a folder of this user's own";
    return false;
  }
  // Tightens a folder that existed with wider rights, such as 0755.
  if ((st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) {
    error = Errno("cannot make " + folder.string() + " private");
    return false;
  }
  return true;
}

bool PrivateFolder::WritePng(const std::filesystem::path& folder, const std::string& name,
                             const Image& image, std::string& error) {
  // The size test keeps the encoder from reading past the pixels: 2 by 2 with 3 channels needs 12
  // bytes. The signs are tested first, as a negative width would turn huge in the cast.
  if (image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4) ||
      image.pixels.size() < static_cast<size_t>(image.width) * image.height * image.channels) {
    error = "the captured picture is empty";
    return false;
  }
  if (!Prepare(folder, error)) return false;
  const std::filesystem::path target = folder / name;
  // The temporary file sits in the same folder so that the rename stays within one file system.
  // mkstemp writes the chosen name into its argument, hence the writable, null-terminated copy.
  std::string pattern = (folder / ("." + name + ".XXXXXX")).string();
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  // mkstemp opens O_CREAT | O_EXCL with mode 0600.
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = Errno("cannot create a file in " + folder.string());
    return false;
  }
  FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    // The message is built before close and unlink, which may change errno. Until fdopen succeeds
    // the descriptor must be closed by hand.
    error = Errno("cannot open " + std::string(temp.data()));
    ::close(fd);
    ::unlink(temp.data());
    return false;
  }
  // The surface borrows the pixels without copying them, and rows are taken as tightly packed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, image.channels * 8,
      image.width * image.channels,
      image.channels == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
  // SDL_FALSE leaves the FILE open when SDL closes its wrapper, since it is still flushed, synced
  // and closed below.
  SDL_RWops* rw = surface ? SDL_RWFromFP(file, SDL_FALSE) : nullptr;
  bool ok = rw && IMG_SavePNG_RW(surface, rw, 1) == 0;
  if (!ok) error = std::string("cannot encode the picture: ") + IMG_GetError();
  if (surface) SDL_FreeSurface(surface);
  if (ok && (std::fflush(file) != 0 || ::fsync(fileno(file)) != 0)) {
    ok = false;
    error = Errno("cannot write " + std::string(temp.data()));
  }
  // fclose runs in either case, but its error is reported only if nothing failed earlier.
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = Errno("cannot write " + std::string(temp.data()));
  }
  // rename() replaces whatever sits at the name, a link included, without following it.
  if (ok && ::rename(temp.data(), target.c_str()) != 0) {
    ok = false;
    error = Errno("cannot move the picture to " + target.string());
  }
  if (!ok) ::unlink(temp.data());
  return ok;
}

}  // namespace bv
