#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace bv {

// A played run as --record writes it and --replay reads it: where it started, the seed, the
// build, every input event with the frame that applied it, each frame's length, and each
// frame's state hash so a replay can tell the first frame where it went another way.
class RunRecord {
 public:
  struct Event {
    uint64_t frame = 0;
    InputEvent event;
  };

  static std::string ThisBuild();

  std::string build;
  uint64_t seed = 0;
  std::string scene;
  int width = 1280, height = 720;
  bool autoplay = false;
  std::vector<Event> events;
  std::vector<float> frameTimes;  // one per frame
  std::vector<uint64_t> hashes;   // one per frame
  std::string outcome;            // the closing line of the run

  bool Save(const std::string& path, std::string& error) const;
  // False, with the file and line in error, for anything that is not a whole record.
  static bool Load(const std::string& path, RunRecord& out, std::string& error);
};

}  // namespace bv
