#pragma once
#include <cstdint>

namespace bv {

// One number for the state of a frame: every live object's name, activity and placement and
// the battle's random stream. Two runs with the same hash frame after frame played the same.
class StateHash {
 public:
  static uint64_t Compute();
};

}  // namespace bv
