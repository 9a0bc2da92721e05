#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>

#include "platform/sdk/AnalyticsSink.h"

namespace bv {

// The desktop's analytics: one JSON object per line in <data folder>/analytics.jsonl,
// {"t": unix seconds, "event": name, "params": {...}}, where the player's own tools can read
// it. A file that would pass the cap moves to analytics.1.jsonl (replacing the older one)
// and a new one starts. A folder it cannot write costs one warning; nothing else notices.
class AnalyticsLog final : public AnalyticsSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kOldFileName = "analytics.1.jsonl";
  static constexpr size_t kDefaultCap = 2 * 1024 * 1024;

  using Clock = std::function<double()>;
  static double WallClock();

  explicit AnalyticsLog(std::filesystem::path folder, size_t capBytes = kDefaultCap,
                        Clock clock = WallClock);

  void LogEvent(const std::string& name, const Params& params) override;
  const std::filesystem::path& Path() const { return path; }

 private:
  bool Append(const std::string& line);

  std::filesystem::path path;
  size_t cap;
  Clock clock;
  bool warned = false;
};

}  // namespace bv
