#pragma once
#include <functional>
#include <sstream>
#include <string>

namespace bv {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// The debug log. Lines go to stderr (or a sink installed by tests); levels below the
// threshold are dropped before the message is formatted.
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string& category, const std::string& text)>;

  static void Write(LogLevel level, const char* category, const std::string& text);
  static bool Enabled(LogLevel level) { return level >= threshold; }
  static void SetThreshold(LogLevel level) { threshold = level; }
  static LogLevel Threshold() { return threshold; }
  // Replaces the output; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);

 private:
  static inline LogLevel threshold = LogLevel::Info;
};

}  // namespace bv

// BV_LOG(Warning, "prefs", "renamed " << path) — streams only when the level is on.
#define BV_LOG(level, category, expr)                                          \
  do {                                                                         \
    if (::bv::Log::Enabled(::bv::LogLevel::level)) {                           \
      std::ostringstream bv_log_stream_;                                       \
      bv_log_stream_ << expr;                                                  \
      ::bv::Log::Write(::bv::LogLevel::level, category, bv_log_stream_.str()); \
    }                                                                          \
  } while (0)
