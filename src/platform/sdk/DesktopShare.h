#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace bv {

// Sharing on the desktop: the last drawn frame as a PNG in the private cache folder, the
// invitation on the clipboard, and web pages opened in the browser through SDL's open-URL
// call (never a shell). Only https:// addresses are opened.
class DesktopShare {
 public:
  struct Hooks {
    std::function<bool(const std::string& url)> openUrl;
    std::function<bool(const std::string& text)> setClipboard;
  };
  // SDL_OpenURL and SDL_SetClipboardText.
  static Hooks SdlHooks();

  explicit DesktopShare(std::filesystem::path cacheFolder, Hooks hooks = SdlHooks());

  static DesktopShare* Install(DesktopShare* share);
  static DesktopShare* Current();

  // An https:// address with a host and no blanks or control characters.
  static bool IsSafeWebAddress(const std::string& url);

  // Opens the page when its address is safe; false (with one log line) otherwise.
  bool OpenPage(const std::string& url);
  bool CopyText(const std::string& text);
  // Reads the frame the renderer drew last, at its pixel size, and writes it under name in
  // the cache folder. False, with one log line, when either step fails.
  bool WriteFrame(const std::string& name, std::filesystem::path& written);

  const std::filesystem::path& Folder() const { return folder; }

 private:
  std::filesystem::path folder;
  Hooks hooks;
  static inline DesktopShare* current = nullptr;
};

}  // namespace bv
