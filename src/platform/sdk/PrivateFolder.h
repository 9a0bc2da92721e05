#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/render/RenderTypes.h"

namespace bv {

// The user's private cache folder for files the game hands to other programs: created with
// mode 0700, refused when it is a link or someone else's. Files go in through an exclusively
// created temporary file that is renamed over the name, so a link planted at the name is
// replaced, never followed.
class PrivateFolder {
 public:
  using Environment = std::function<const char*(const char* name)>;

  // $XDG_CACHE_HOME/brontovale, else $HOME/.cache/brontovale; empty when neither is set.
  static std::filesystem::path Locate(const Environment& environment);

  // Creates (or checks) the folder; false with the reason in error.
  static bool Prepare(const std::filesystem::path& folder, std::string& error);
  // Writes the image as PNG under name in folder; false with the reason in error, and then
  // no file of that name was touched.
  static bool WritePng(const std::filesystem::path& folder, const std::string& name,
                       const Image& image, std::string& error);
};

}  // namespace bv
