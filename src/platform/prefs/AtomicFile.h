#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace bv {

// Whole-file reads and crash-safe replacement. A replacement goes through a temporary file in
// the same folder that is synced and then renamed over the target, so a process killed at
// any moment leaves either the old bytes or the new ones, never a mix.
class AtomicFile {
 public:
  enum class ReadResult { Ok, Missing, Failed, TooLarge };
  // The steps a fault can be injected into.
  enum class Step { Open, Read, Create, Write, Sync, Rename };
  // Returns the errno to fail a step with, or 0 to let it run. Called from whichever thread
  // does the file work.
  using FaultHook = std::function<int(Step step, const std::filesystem::path& path)>;

  // Reads every byte of path. Missing when there is no such file (or no such folder);
  // TooLarge, reading nothing, when it holds more than maxBytes; Failed, with the reason in
  // error, when it exists but cannot be read.
  static ReadResult ReadAll(const std::filesystem::path& path, std::string& bytes,
                            std::string& error, std::size_t maxBytes = SIZE_MAX);
  // Replaces path with bytes; on failure the target is untouched, error says why and the
  // temporary file is removed.
  static bool Replace(const std::filesystem::path& path, const std::string& bytes,
                      std::string& error);
  // The temporary file Replace uses for path; a leftover one is stale and safe to delete.
  static std::filesystem::path TempPathFor(const std::filesystem::path& path);
  // Deletes temporary files a cut-short Replace of path may have left.
  static void RemoveStaleTemporaries(const std::filesystem::path& path);

  // Tests simulate disk faults through this; an empty hook removes it.
  static void SetFaultHook(FaultHook hook);
};

}  // namespace bv
