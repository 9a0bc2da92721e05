#pragma once
#include <filesystem>
#include <string>

namespace bv {

// Whole-file reads and crash-safe replacement. A replacement goes through a temporary file in
// the same folder that is synced and then renamed over the target, so a process killed at
// any moment leaves either the old bytes or the new ones, never a mix.
class AtomicFile {
 public:
  enum class ReadResult { Ok, Missing, Failed };

  // Reads every byte of path. Missing when there is no such file (or no such folder);
  // Failed, with the reason in error, when it exists but cannot be read.
  static ReadResult ReadAll(const std::filesystem::path& path, std::string& bytes,
                            std::string& error);
  // Replaces path with bytes; on failure the target is untouched, error says why and the
  // temporary file is removed.
  static bool Replace(const std::filesystem::path& path, const std::string& bytes,
                      std::string& error);
  // The temporary file Replace uses for path; a leftover one is stale and safe to delete.
  static std::filesystem::path TempPathFor(const std::filesystem::path& path);
};

}  // namespace bv
