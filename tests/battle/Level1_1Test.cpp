#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "support/AppRunner.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

// Collects every line logged at Error level while it lives.
class ErrorLog {
 public:
  ErrorLog() {
    previous =
        Log::SetSink([this](LogLevel level, const std::string& category, const std::string& text) {
          if (level >= LogLevel::Error) lines.push_back(category + ": " + text);
        });
  }
  ~ErrorLog() { Log::SetSink(previous); }
  std::string Joined() const {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }
  std::vector<std::string> lines;

 private:
  Log::Sink previous;
};

TEST(Level1_1Test, RunsSixHundredFramesHeadlessWithoutErrors) {
  TempDir data;
  ErrorLog errors;
  AppResult r = RunProgram({"--headless", "--scene", "Level1-1", "--frames", "600", "--seed", "5",
                            "--data-dir", data.str()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("scene=Level1-1 frames=600"), std::string::npos) << r.out << r.err;
  EXPECT_TRUE(errors.lines.empty()) << errors.Joined();
}

}  // namespace
}  // namespace bv::test
