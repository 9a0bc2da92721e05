#pragma once
#include <string>

namespace bv {

// Where the game's content lives. An installed game keeps it in ../share/brontovale beside
// its bin/ folder; a build tree falls back on the source folder's assets. --assets overrides
// both. Every loader (scenes, templates, catalogues, sprites) asks here.
class AssetRoot {
 public:
  static const std::string& Folder();
  // Empty restores the default.
  static void Set(const std::string& folder);
  // The installed layout next to the running binary when it holds content, else the source
  // folder's assets compiled in.
  static std::string Default();
  // The folder of the running program (empty when the system will not say).
  static std::string ProgramFolder();
  // Where content sits relative to a program folder in the installed layout.
  static std::string InstalledFolderFor(const std::string& programFolder);
};

}  // namespace bv
