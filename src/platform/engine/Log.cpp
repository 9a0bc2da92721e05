/*
 * Formats log lines to stderr or hands them to one process-wide sink, after a check against the
 * threshold.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace bv {

namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Off:
      break;
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, const char* category, const std::string& text) {
  // Checked here too, because Write can be called directly, without BV_LOG.
  if (!Enabled(level)) return;
  if (auto& sink = CurrentSink()) {
    sink(level, category, text);
    return;
  }
  std::fprintf(stderr, "[%s] %s: %s\n", LevelName(level), category, text.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
  // The old sink is moved out before the slot is overwritten, so the caller can put it back later.
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

}  // namespace bv
