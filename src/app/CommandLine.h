#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bv {

struct AppOptions {
  bool headless = false;
  std::string scene;  // empty: the start-up scene
  int frames = -1;    // headless: how many frames; -1 means 600
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;
  std::string assetDir;
  std::string screenshot;
  bool autoplay = false;
  bool campaign = false;  // with autoplay: the whole game from the start-up scene
  bool help = false;
  bool version = false;
  bool fullscreen = false;
  bool timing = false;  // report start-up time and peak memory on stderr
  std::string record;   // write the run's seed and input here
  std::string replay;   // play a recorded run back
  int width = 1280, height = 720;
};

// Parses argv; false with a one-line message for a bad argument.
bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& out, std::string& error);
std::string UsageText();
// "brontovale 1.0.0": what --version prints.
std::string VersionText();

}  // namespace bv
