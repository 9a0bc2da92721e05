/*
 * Gives each preferences test its own directory on disk and a record of what was logged while it
 * ran. SetUp makes the directory and then swaps the log sink; TearDown puts the old sink back
 * before it deletes the directory. In between, tests write and read raw bytes there, look for
 * damaged copies set aside next to preferences.json, and pick out log lines by level.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace bv {

// A fresh temporary data folder per test, and the log lines written meanwhile.
class PrefsTestFolder : public ::testing::Test {
 protected:
  struct LogLine {
    LogLevel level;
    std::string category;
    std::string text;
  };

  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so it needs this writable string; afterwards
    // pattern holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "bv-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    previousSink =
        Log::SetSink([this](LogLevel level, const std::string& category, const std::string& text) {
          lines.push_back({level, category, text});
        });
  }

  void TearDown() override {
    Log::SetSink(previousSink);
    std::error_code ec;
    // The error_code overload reports a failed delete through ec instead of throwing out of
    // TearDown.
    std::filesystem::remove_all(folder, ec);
  }

  std::filesystem::path File() const { return folder / "preferences.json"; }

  static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  static std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::vector<std::filesystem::path> AsideFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      // rfind from position 0 can match only at the very start, so this is a prefix test.
      if (entry.path().filename().string().rfind("preferences.json.damaged-", 0) == 0) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  std::vector<LogLine> LinesAt(LogLevel level) const {
    std::vector<LogLine> found;
    for (const auto& line : lines) {
      if (line.level == level) found.push_back(line);
    }
    return found;
  }

  std::filesystem::path folder;
  std::vector<LogLine> lines;

 private:
  Log::Sink previousSink;
};

}  // namespace bv
