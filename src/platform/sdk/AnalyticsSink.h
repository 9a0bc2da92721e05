#pragma once
#include <string>
#include <utility>
#include <vector>

namespace bv {

// Where analytics events go: a name and a list of named text parameters. Fire and forget:
// a sink never reports failure to its caller. With none installed events go nowhere.
class AnalyticsSink {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;

  virtual ~AnalyticsSink() = default;
  virtual void LogEvent(const std::string& name, const Params& params) = 0;

  // Null uninstalls; returns the previous sink.
  static AnalyticsSink* Install(AnalyticsSink* sink);
  static AnalyticsSink* Current();

 private:
  static inline AnalyticsSink* current = nullptr;
};

}  // namespace bv
