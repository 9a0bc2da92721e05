/*
 * Offers three sharing actions that report success as a bool. Opening a page and copying text go
 * through hooks, filled by SdlHooks with SDL calls by default; WriteFrame instead reads the render
 * device and hands the image to PrivateFolder. OpenPage checks the address before the hook sees
 * it.
 */
#include "platform/sdk/DesktopShare.h"

#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/PrivateFolder.h"

namespace bv {

DesktopShare::Hooks DesktopShare::SdlHooks() {
  Hooks h;
  h.openUrl = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    BV_LOG(Warning, "share", "cannot open " << url << ": " << SDL_GetError());
    return false;
  };
  h.setClipboard = [](const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    BV_LOG(Warning, "share", "cannot put the text on the clipboard: " << SDL_GetError());
    return false;
  };
  return h;
}

DesktopShare::DesktopShare(std::filesystem::path cacheFolder, Hooks h)
    : folder(std::move(cacheFolder)), hooks(std::move(h)) {}

DesktopShare* DesktopShare::Install(DesktopShare* share) {
  DesktopShare* previous = current;
  current = share;
  return previous;
}

DesktopShare* DesktopShare::Current() { return current; }

bool DesktopShare::IsSafeWebAddress(const std::string& url) {
  constexpr std::string_view scheme = "https://";
  // The comparison is exact, so an upper-case scheme is refused, as is the bare scheme with
  // nothing after it.
  if (url.size() <= scheme.size() || url.size() > 2048 || url.compare(0, scheme.size(), scheme))
    return false;
  // Unsigned, so bytes above 0x7f in UTF-8 text do not turn negative and fail the test for blanks.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f || c == '"' || c == '\\' || c == '`') return false;
  // A host must follow the scheme.
  const char first = url[scheme.size()];
  return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

bool DesktopShare::OpenPage(const std::string& url) {
  if (!IsSafeWebAddress(url)) {
    BV_LOG(Warning, "share", "not opening '" << url << "': only https:// addresses are opened");
    return false;
  }
  // An empty hook counts as failure; calling an empty std::function would throw.
  return hooks.openUrl && hooks.openUrl(url);
}

bool DesktopShare::CopyText(const std::string& text) {
  return hooks.setClipboard && hooks.setClipboard(text);
}

bool DesktopShare::WriteFrame(const std::string& name, std::filesystem::path& written) {
  RenderDevice* device = RenderSystem::Device();
  Image image;
  if (!device || !device->ReadPixels(image, 3)) {
    BV_LOG(Warning, "share", "no picture to share: the frame could not be read");
    return false;
  }
  std::string error;
  if (!PrivateFolder::WritePng(folder, name, image, error)) {
    BV_LOG(Warning, "share", "no picture to share: " << error);
    return false;
  }
  // Set only on success; after a failure the caller's path is unchanged.
  written = folder / name;
  return true;
}

}  // namespace bv
