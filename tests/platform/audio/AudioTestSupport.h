#pragma once
#include <string>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Log.h"

namespace bv::test {

// Building every clip takes tens of milliseconds; the audio tests share one build.
inline const ClipLibrary& SharedClips() {
  static const ClipLibrary clips = ClipLibrary::BuildAll();
  return clips;
}

// Collects log lines for the lifetime of the object.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string category, text;
  };
  LogCapture() {
    previous =
        Log::SetSink([this](LogLevel level, const std::string& category, const std::string& text) {
          lines.push_back({level, category, text});
        });
  }
  ~LogCapture() { Log::SetSink(std::move(previous)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(LogLevel level) const {
    int n = 0;
    for (const Line& l : lines) n += l.level == level;
    return n;
  }
  std::vector<Line> lines;

 private:
  Log::Sink previous;
};

}  // namespace bv::test
