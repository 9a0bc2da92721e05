// levels.json, read by the level list the result screen follows.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "levels/MainLevelManager.h"

namespace {
std::string errors;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Set up once per process. The sink collects error texts and drops the other levels.
  static const std::filesystem::path assets = [] {
    bv::Log::SetSink([](bv::LogLevel level, const std::string&, const std::string& text) {
      if (level == bv::LogLevel::Error) errors += text + "\n";
    });
    return bv::fuzz::FuzzAssets();
  }();
  // Overwrites the copy in the scratch folder, since FuzzAssets copies levels.json instead of
  // linking to it.
  bv::fuzz::WriteFile(assets / "levels.json", data, size);
  errors.clear();
  MainLevelManager::LoadAuthoredList();
  bv::fuzz::Check(errors.empty() || errors.find("levels.json") != std::string::npos,
                  "every error names the file");
  return 0;
}
